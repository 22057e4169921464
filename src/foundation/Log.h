// The library's daily log. Every line costs a file open, so it is for errors and rare events. No writer throws.
#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace BRV::Utilities {

enum class LogLevel { Debug, Info, Warning, Error, Fatal };

struct Log {
    static constexpr LogLevel minLevel = LogLevel::Info;
    static constexpr LogLevel maxLevel = LogLevel::Fatal;
    static inline const char* folderName = "";  // named at process attach

    static const char* GetLevelName(LogLevel level) noexcept;

    static void Write(const char* method, LogLevel level, std::string_view message) noexcept;

    // These write at level Error.
    static void WriteError(const char* method, std::string_view message) noexcept;
    static void WriteErrorW(const wchar_t* method, const std::wstring& message) noexcept;
    static void WriteException(const char* method, std::string_view message, const std::exception& error) noexcept;
    static void WriteExceptionW(const wchar_t* method, const std::wstring& message,
                                const std::exception& error) noexcept;
    static void WriteCaught(const char* method, const std::exception& error) noexcept;

    // The text of every exception thrown above the utility layer.
    static std::string MakeErrorText(const char* method, const char* message);
};

// Logs at Error and gives the caller's failure value: return Fail(kMethod, "why.");
template <class Result = bool> Result Fail(const char* method, std::string_view message)
{
    Log::WriteError(method, message);
    return Result{};
}

// Logs at Error and throws std::invalid_argument with the same message.
[[noreturn]] void ThrowLogged(const char* method, const char* message);

}  // namespace BRV::Utilities
