#include "support/Host.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace Support {

std::string PathOf(const std::string& name)
{
    char program[MAX_PATH];
    const std::string path(program, GetModuleFileNameA(nullptr, program, MAX_PATH));
    return path.substr(0, path.rfind('\\') + 1) + name;
}

void Write(const std::string& path, const std::string& bytes)
{
    const std::filesystem::path file(Wide(path));
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

void WriteUtf16(const std::string& path, const std::wstring& text)
{
    Write(path, "\xFF\xFE" + std::string(reinterpret_cast<const char*>(text.data()), 2 * text.size()));
}

std::string Read(const std::string& path)
{
    std::ostringstream bytes;
    bytes << std::ifstream(path, std::ios::binary).rdbuf();
    return bytes.str();
}

bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string Narrow(const std::wstring& text)
{
    std::string narrow(2 * text.size(), '\0');
    narrow.resize(
        WideCharToMultiByte(932, 0, text.data(), text.size(), narrow.data(), narrow.size(), nullptr, nullptr));
    return narrow;
}

std::wstring Wide(const std::string& text)
{
    std::wstring wide(text.size(), L'\0');
    wide.resize(MultiByteToWideChar(932, 0, text.data(), text.size(), wide.data(), wide.size()));
    return wide;
}

std::string Tabbed(const std::string& text)
{
    std::wstring result;
    for (const wchar_t c : Wide(text))
        result += c == L'|' ? L"\t" : c == L'\n' ? L"\r\n" : std::wstring(1, c);
    return Narrow(result);
}

HANDLE StartProgram(std::string commandLine)
{
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started = {};
    if (CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started))
        CloseHandle(started.hThread);
    return started.hProcess;
}

void PumpMessages()
{
    for (MSG message; PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

bool WaitFor(const std::function<bool()>& condition, std::chrono::seconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (PumpMessages(); !condition(); PumpMessages()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    return true;
}

}  // namespace Support
