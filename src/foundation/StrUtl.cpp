/*
 * Implements the text helpers for narrow and wide strings, mostly through shared templates and
 * parsers. Formatting measures first and then prints into a string of that size. Wide numbers are
 * reduced to ASCII and take the same route as narrow ones, through from_chars, which ignores the
 * locale. Comparisons and sort keys come from Windows with the system locale, and conversions
 * between the two widths use one fixed code page.
 */
#include "foundation/StrUtl.h"

#include "foundation/Handles.h"

#include <algorithm>
#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <cwchar>
#include <limits>
#include <stdexcept>

namespace BRV::Utilities {
namespace {

// Fixed, and not the system's own code page, so the same bytes convert alike whatever the
// machine's regional settings.
constexpr UINT kCodePage = 932;

// `print` is a vsnprintf: it counts when it is given no buffer.
template <class Char, class Print>
std::basic_string<Char> FormatWith(Print print, const char* errorText, const Char* format, va_list arguments)
{
    if (!format)
        throw std::invalid_argument(errorText);

    // Counting uses up a va_list, so it works on a copy and leaves `arguments` for the printing
    // pass.
    va_list counting;
    va_copy(counting, arguments);
    const int length = print(nullptr, 0, format, counting);
    va_end(counting);
    if (length < 0)
        throw std::invalid_argument(errorText);

    std::basic_string<Char> text(length, Char{});
    // The extra unit is the string's own terminator, which print overwrites with another zero.
    if (print(text.data(), text.size() + 1, format, arguments) < 0)
        throw std::invalid_argument(errorText);
    return text;
}

// Gives at least one field, even for an empty line. Neighbouring separators enclose an empty
// field, and a separator at the end adds one. Quotes do not protect a separator inside them. With
// both options on, the field "'12" with its double quotes becomes 12, because the quotes go before
// the apostrophe is looked for.
template <class Char>
std::vector<std::basic_string<Char>> SplitAt(Char separator, std::basic_string_view<Char> line, bool stripQuotes,
                                             bool stripApostrophe)
{
    std::vector<std::basic_string<Char>> fields;
    fields.reserve(std::ranges::count(line, separator) + 1);
    for (;;) {
        const size_t end = line.find(separator);
        auto field = line.substr(0, end);
        if (stripQuotes && field.size() >= 2 && field.front() == '"' && field.back() == '"')
            field = field.substr(1, field.size() - 2);
        if (stripApostrophe && field.starts_with('\''))
            field.remove_prefix(1);
        fields.emplace_back(field);
        if (end == line.npos)
            return fields;
        line.remove_prefix(end + 1);
    }
}

// from_chars takes neither leading white space nor a plus sign.
std::string_view SkipLead(std::string_view text)
{
    // When the text is all white space the search gives npos, and min turns that into removing
    // everything.
    text.remove_prefix(std::min(text.find_first_not_of(" \t\n\v\f\r"), text.size()));
    // The plus stays in front of a minus so that +-5 is refused; dropping it would let the text
    // pass as -5.
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);
    return text;
}

// Turns the outcome of from_chars into exceptions: no number at all, a number too large for the
// type, or characters left over, as in 12x. All three derive from std::logic_error, which
// BasicTabbedText::GetNumber relies on.
void CheckParse(std::from_chars_result result, std::string_view text, const char* function, const char* leftOverText)
{
    if (result.ec == std::errc::invalid_argument)
        throw std::invalid_argument(StrUtl::Format("invalid %s argument", function));
    if (result.ec == std::errc::result_out_of_range)
        throw std::out_of_range(StrUtl::Format("%s argument out of range", function));
    if (result.ptr != text.data() + text.size())
        throw std::invalid_argument(leftOverText);
}

int ParseInt(std::string_view text, const char* leftOverText)
{
    text = SkipLead(text);
    int value = 0;
    CheckParse(std::from_chars(text.data(), text.data() + text.size(), value), text, "stoi", leftOverText);
    return value;
}

double ParseDouble(std::string_view text, const char* leftOverText)
{
    text = SkipLead(text);
    const bool negative = text.starts_with('-');
    const std::string_view magnitude = text.substr(negative ? 1 : 0);
    // from_chars does not accept the 0x prefix, so it is removed here together with a sign, which
    // the return restores: -0x10 is parsed as 10 in base 16 and gives -16. A digit or full stop
    // must follow the prefix. Otherwise 0x-5 would lose its prefix and pass as -5; now it is read
    // as 0 with leftovers and throws.
    const bool hexadecimal = (magnitude.starts_with("0x") || magnitude.starts_with("0X")) &&
                             magnitude.find_first_of("0123456789abcdefABCDEF.", 2) == 2;
    if (hexadecimal)
        text = magnitude.substr(2);

    double value = 0;
    const auto format = hexadecimal ? std::chars_format::hex : std::chars_format::general;
    CheckParse(std::from_chars(text.data(), text.data() + text.size(), value, format), text, "stod", leftOverText);
    return hexadecimal && negative ? -value : value;
}

// No number holds a character outside ASCII, so any stand-in that no number holds will do.
std::string ToAscii(const std::wstring& text)
{
    std::string ascii(text.size(), '\0');
    std::ranges::transform(text, ascii.begin(), [](wchar_t c) { return c < 0x80 ? static_cast<char>(c) : '?'; });
    return ascii;
}

}  // namespace

std::string StrUtl::Format(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    // Runs va_end even when FormatWith throws.
    const ScopeExit end([&] { va_end(arguments); });
    return FormatWith(std::vsnprintf, "StrUtl::Format invalid argument", format, arguments);
}

std::string StrUtl::FormatDouble(double value)
{
    constexpr int kDecimals = 6;
    // The longest result has a sign, 309 digits, the point and 6 decimals, 317 characters in all;
    // this gives 308 + 6 + 4 = 318.
    char buffer[std::numeric_limits<double>::max_exponent10 + kDecimals + 4];
    return {buffer, std::to_chars(buffer, std::end(buffer), value, std::chars_format::fixed, kDecimals).ptr};
}

std::vector<std::string> StrUtl::Split(std::string_view line, bool stripQuotes, bool stripApostrophe)
{
    return SplitAt('\t', line, stripQuotes, stripApostrophe);
}

std::wstring StrUtl::ToWide(const std::string& text)
{
    // A length of -1 converts up to and including the terminator, so `size` counts it and the
    // final resize drops it. Text after an embedded zero is not converted, and a failed conversion
    // gives an empty string.
    const int size = MultiByteToWideChar(kCodePage, 0, text.c_str(), -1, nullptr, 0);
    std::wstring wide(size, L'\0');
    MultiByteToWideChar(kCodePage, 0, text.c_str(), -1, wide.data(), size);
    wide.resize(std::wcslen(wide.c_str()));
    return wide;
}

int StrUtl::ToInt(const std::string& text)
{
    return ParseInt(text, "StrUtl::ToInt src is invalid.");
}

double StrUtl::ToDouble(const std::string& text)
{
    return ParseDouble(text, "StrUtl::ToDouble src is invalid.");
}

// CompareStringA answers 1, 2 or 3, so taking away CSTR_EQUAL, which is 2, gives -1, 0 or 1. A
// failure gives -2.
int StrUtl::CompareNoCase(const std::string& a, const std::string& b)
{
    if (a == b)
        return 0;
    // A failure is 0, which so counts as "less".
    return CompareStringA(LOCALE_SYSTEM_DEFAULT, NORM_IGNORECASE, a.c_str(), -1, b.c_str(), -1) - CSTR_EQUAL;
}

bool StrUtl::EqualNoCase(const std::string& a, const std::string& b)
{
    return CompareNoCase(a, b) == 0;
}

std::string StrUtl::MakeSortKey(const std::string& text)
{
    constexpr DWORD kFlags = LCMAP_SORTKEY | NORM_IGNORECASE;
    // The first call only asks for the key's size in bytes; 0 means failure and leaves the key
    // empty for the check below.
    std::string key(LCMapStringA(LOCALE_SYSTEM_DEFAULT, kFlags, text.c_str(), -1, nullptr, 0), '\0');
    if (key.empty() || !LCMapStringA(LOCALE_SYSTEM_DEFAULT, kFlags, text.c_str(), -1, key.data(), key.size()))
        throw std::runtime_error("StrUtl::MakeSortKey LCMapStringA failed.");
    // A key ends with the separators of the levels that are empty and a terminator, and no weight is either of them.
    // Without that end the keys order alike, and the key of a short id fits in the string itself.
    key.erase(key.find_last_not_of(std::string_view("\x01\0", 2)) + 1);
    return key;
}

std::wstring StrUtlW::Format(const wchar_t* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const ScopeExit end([&] { va_end(arguments); });
    // The _vsnwprintf family is the one in which %s is a wide string.
    const auto print = [](wchar_t* buffer, size_t size, const wchar_t* pattern, va_list values) {
        // FormatWith passes a null buffer on its counting pass, and _vscwprintf answers that one.
        return buffer ? _vsnwprintf(buffer, size, pattern, values) : _vscwprintf(pattern, values);
    };
    return FormatWith(print, "StrUtlW::Format invalid argument", format, arguments);
}

std::vector<std::wstring> StrUtlW::Split(std::wstring_view line, bool stripQuotes, bool stripApostrophe)
{
    return SplitAt(L'\t', line, stripQuotes, stripApostrophe);
}

// Both kinds of stripping are on, so "a",'b,c gives a, b and c.
std::vector<std::wstring> StrUtlW::SplitComma(std::wstring_view line)
{
    return SplitAt(L',', line, true, true);
}

// The reverse of StrUtl::ToWide, with the same handling of the terminator. A character that the
// code page lacks is replaced by a substitute, so the round trip can lose text.
std::string StrUtlW::ToMultiByte(const std::wstring& text)
{
    const int size = WideCharToMultiByte(kCodePage, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string narrow(size, '\0');
    WideCharToMultiByte(kCodePage, 0, text.c_str(), -1, narrow.data(), size, nullptr, nullptr);
    narrow.resize(std::char_traits<char>::length(narrow.c_str()));
    return narrow;
}

std::wstring StrUtlW::ReplaceAll(std::wstring source, std::wstring_view from, std::wstring_view to)
{
    // Empty text is found at each position, so without this the loop would not end.
    if (from.empty())
        return source;
    // Searching resumes behind the inserted text. Replacing a by aa in aba gives aaba, goes on
    // from position 2 and ends with aabaa.
    for (size_t at = source.find(from); at != source.npos; at = source.find(from, at + to.size()))
        source.replace(at, from.size(), to);
    return source;
}

// Full-width digits are not accepted: ToAscii turns them into question marks, which the parser
// refuses.
int StrUtlW::ToInt(const std::wstring& text)
{
    return ParseInt(ToAscii(text), "StrUtlW::ToInt src is invalid.");
}

double StrUtlW::ToDouble(const std::wstring& text)
{
    return ParseDouble(ToAscii(text), "StrUtlW::ToDouble src is invalid.");
}

// A failed comparison returns 0, which differs from CSTR_EQUAL and so counts as unequal.
bool StrUtlW::EqualNoCase(const std::wstring& a, const std::wstring& b)
{
    return CompareStringW(LOCALE_SYSTEM_DEFAULT, NORM_IGNORECASE, a.c_str(), -1, b.c_str(), -1) == CSTR_EQUAL;
}

}  // namespace BRV::Utilities
