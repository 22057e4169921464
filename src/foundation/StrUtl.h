// Formatting, splitting, comparing and strict number parsing. Narrow text is code page 932, wide text is UTF-16, and
// numbers never depend on the C locale, which belongs to the host.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace BRV::Utilities {

struct StrUtl {
    [[gnu::format(gnu_printf, 1, 2)]] static std::string Format(const char* format, ...);

    // "%0.6f" with a full stop whatever the locale.
    static std::string FormatDouble(double value);

    // Splits at every TAB. Each field then loses one pair of enclosing double quotes, then one leading apostrophe.
    static std::vector<std::string> Split(std::string_view line, bool stripQuotes, bool stripApostrophe);

    static std::wstring ToWide(const std::string& text);

    // Blanks and a sign may lead; anything after the number throws.
    static int ToInt(const std::string& text);
    static double ToDouble(const std::string& text);

    // The system locale's order with case ignored: negative, 0 or positive.
    static int CompareNoCase(const std::string& a, const std::string& b);
    static bool EqualNoCase(const std::string& a, const std::string& b);
    // The system locale's sort key of the text with case ignored: two keys compare byte by byte as CompareNoCase
    // compares their texts, and cost nothing like as much to compare.
    static std::string MakeSortKey(const std::string& text);
};

struct StrUtlW {
    static std::wstring Format(const wchar_t* format, ...);

    static std::vector<std::wstring> Split(std::wstring_view line, bool stripQuotes, bool stripApostrophe);
    static std::vector<std::wstring> SplitComma(std::wstring_view line);

    static std::string ToMultiByte(const std::wstring& text);

    // Text put in by a replacement is not searched again.
    static std::wstring ReplaceAll(std::wstring source, std::wstring_view from, std::wstring_view to);

    static int ToInt(const std::wstring& text);
    static double ToDouble(const std::wstring& text);

    static bool EqualNoCase(const std::wstring& a, const std::wstring& b);
};

}  // namespace BRV::Utilities
