// What the tests and the benchmark do as any host would: files, text and a message loop.
#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <string>

namespace Support {

// A path in the running program's folder, which tests/run-one makes anew for each test.
std::string PathOf(const std::string& name);

// Creates missing folders.
void Write(const std::string& path, const std::string& bytes);
void WriteUtf16(const std::string& path, const std::wstring& text);
// Empty for a file that does not exist.
std::string Read(const std::string& path);
bool Exists(const std::string& path);

// To and from code page 932.
std::string Narrow(const std::wstring& text);
std::wstring Wide(const std::string& text);

// Turns '|' into TAB and LF into CR LF, so that tabbed files can be read in the source.
std::string Tabbed(const std::string& text);

// Gives the process, or null.
HANDLE StartProgram(std::string commandLine);

void PumpMessages();

// Runs the message loop until the condition holds; false when it does not in time.
bool WaitFor(const std::function<bool()>& condition, std::chrono::seconds limit = std::chrono::seconds(30));

}  // namespace Support
