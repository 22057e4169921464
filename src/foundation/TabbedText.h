// Text files as tables: one row per line, fields separated by TABs. TabbedText reads code page 932 and
// Utf16TabbedText little-endian UTF-16. The searches know what all our formats share: comments, blank lines and keys.
#pragma once

#include "foundation/ReadBuffer.h"

#include <optional>
#include <string>
#include <vector>

namespace BRV::Utilities {

template <class Char> class BasicTabbedText {
public:
    using String = std::basic_string<Char>;
    using Row = std::vector<String>;

    static constexpr int kNoLine = -1;

    BasicTabbedText(bool stripQuotes, bool stripApostrophe) : stripQuotes(stripQuotes), stripApostrophe(stripApostrophe)
    {
    }

    // Replaces the rows. False for a file that cannot be read or is empty.
    bool Load(const std::string& path);

    // Appends the rows. CR LF, CR and LF each end a line.
    void Parse(ReadBuffer buffer);

    int GetRowCount() const { return static_cast<int>(rows.size()); }
    const Row& operator[](int line) const { return rows.at(line); }

    // The first line from `start` on that is neither blank nor a comment (";...").
    int FindRecordLine(int start) const;

    // That same line, if it has `key` (in any case) in `column` behind empty fields. It never looks further.
    int FindKeyLine(int start, const String& key, size_t column) const;

    // The number in a line of the form "key TAB number".
    std::optional<int> GetInt(int line, const String& key) const;
    std::optional<double> GetDouble(int line, const String& key) const;

private:
    template <class Number>
    std::optional<Number> GetNumber(int line, const String& key, Number parse(const String&)) const;

    std::vector<Row> rows;
    bool stripQuotes;
    bool stripApostrophe;
};

using TabbedText = BasicTabbedText<char>;
using Utf16TabbedText = BasicTabbedText<wchar_t>;

extern template class BasicTabbedText<char>;
extern template class BasicTabbedText<wchar_t>;

}  // namespace BRV::Utilities
