#include "foundation/Log.h"

#include "foundation/QtxSystem.h"
#include "foundation/StrUtl.h"

#include <stdexcept>

namespace BRV::Utilities {
namespace {

// There is nowhere to report that the log itself failed.
void Quietly(auto write) noexcept
{
    try {
        write();
    } catch (...) {
    }
}

}  // namespace

const char* Log::GetLevelName(LogLevel level) noexcept
{
    constexpr const char* kNames[] = {"Debug", "Info", "Warning", "Error", "Fatal"};
    const auto index = static_cast<size_t>(level);
    return index < std::size(kNames) ? kNames[index] : "";
}

void Log::Write(const char* method, LogLevel level, std::string_view message) noexcept
{
    if (level < minLevel || level > maxLevel)
        return;
    Quietly([&] {
        QTX_WriteLogText(folderName,
                         StrUtl::Format("%s [%s] %s", GetLevelName(level), method, std::string(message).c_str()));
    });
}

void Log::WriteError(const char* method, std::string_view message) noexcept
{
    Write(method, LogLevel::Error, message);
}

void Log::WriteErrorW(const wchar_t* method, const std::wstring& message) noexcept
{
    Quietly([&] { WriteError(StrUtlW::ToMultiByte(method).c_str(), StrUtlW::ToMultiByte(message)); });
}

void Log::WriteException(const char* method, std::string_view message, const std::exception& error) noexcept
{
    Quietly(
        [&] { WriteError(method, StrUtl::Format("%s exception(%s)", std::string(message).c_str(), error.what())); });
}

void Log::WriteExceptionW(const wchar_t* method, const std::wstring& message, const std::exception& error) noexcept
{
    Quietly([&] { WriteException(StrUtlW::ToMultiByte(method).c_str(), StrUtlW::ToMultiByte(message), error); });
}

void Log::WriteCaught(const char* method, const std::exception& error) noexcept
{
    WriteException(method, "exception is caught.", error);
}

std::string Log::MakeErrorText(const char* method, const char* message)
{
    return StrUtl::Format("[%s] %s", method, message);
}

void ThrowLogged(const char* method, const char* message)
{
    Log::WriteError(method, message);
    throw std::invalid_argument(Log::MakeErrorText(method, message));
}

}  // namespace BRV::Utilities
