/*
 * Loads a tab-separated text file into rows of fields and looks up records and numbers in it.
 * Loading skips a byte order mark in wide text, then cuts the bytes into lines and has the string
 * helpers split each one. Lookups work on line indices: a caller finds a record or key line first
 * and then asks for a number on it. Both character widths share the code.
 */
#include "foundation/TabbedText.h"

#include "foundation/File.h"
#include "foundation/StrUtl.h"

#include <algorithm>

namespace BRV::Utilities {
namespace {

// Selects the helper set for the character width, so the templates below can call the same names
// for both.
template <class Char> using Strings = std::conditional_t<sizeof(Char) == 1, StrUtl, StrUtlW>;

}  // namespace

template <class Char> bool BasicTabbedText<Char>::Load(const std::string& path)
{
    // Clearing comes first, so a failed load leaves an empty table and not the previous file's
    // rows.
    rows.clear();
    const auto bytes = File::LoadFile(path);
    if (!bytes)
        return false;

    ReadBuffer buffer(*bytes);
    if (sizeof(Char) > 1 && (bytes->starts_with("\xFF\xFE") || bytes->starts_with("\xFE\xFF")))
        buffer.Take(2);
    Parse(buffer);
    return true;
}

template <class Char> void BasicTabbedText<Char>::Parse(ReadBuffer buffer)
{
    // Takes whole code units only. Five bytes of wide text give two units, and the odd byte stays
    // in the buffer for the check at the end.
    const std::string_view bytes = buffer.Take(buffer.Remaining() / sizeof(Char) * sizeof(Char));
    const std::basic_string_view text(reinterpret_cast<const Char*>(bytes.data()), bytes.size() / sizeof(Char));
    rows.reserve(rows.size() + std::ranges::count(text, '\n') + 1);

    const auto isLineEnd = [](Char c) { return c == '\r' || c == '\n'; };
    for (auto start = text.cbegin(); start != text.cend();) {
        const auto end = std::find_if(start, text.cend(), isLineEnd);
        rows.push_back(Strings<Char>::Split({start, end}, stripQuotes, stripApostrophe));
        start = end;
        // CR, LF and CR LF each end one line, so a CR takes a directly following LF with it. A
        // line end at the very end of the text adds no empty row, but an empty line between others
        // does.
        if (start != text.cend() && *start++ == '\r' && start != text.cend() && *start == '\n')
            ++start;
    }

    // Half a code unit on a line of its own still makes that a line.
    if (buffer.Remaining() > 0 && (text.empty() || isLineEnd(text.back())))
        rows.push_back({String()});
}

// Passes over blank rows and those whose first field starts with a semicolon. A start outside the
// table gives kNoLine, so a caller may go on from the last row plus one.
template <class Char> int BasicTabbedText<Char>::FindRecordLine(int start) const
{
    for (int line = start; line >= 0 && line < GetRowCount(); ++line) {
        const Row& row = rows[line];
        const bool isBlank = row.size() == 1 && row[0].empty();
        if (!isBlank && !row[0].starts_with(';'))
            return line;
    }
    return kNoLine;
}

// Tests just the first record line from `start` and does not search further. The key must stand in
// `column` with empty fields before it: for column 1, a line of TAB and Name matches Name. The
// size test comes first, so the scan of those fields stays inside the row.
template <class Char> int BasicTabbedText<Char>::FindKeyLine(int start, const String& key, size_t column) const
{
    const int line = FindRecordLine(start);
    if (line == kNoLine)
        return kNoLine;
    const Row& row = rows[line];
    const bool matches = row.size() > column &&
                         std::all_of(row.begin(), row.begin() + column, [](const String& s) { return s.empty(); }) &&
                         Strings<Char>::EqualNoCase(row[column], key);
    return matches ? line : kNoLine;
}

template <class Char> std::optional<int> BasicTabbedText<Char>::GetInt(int line, const String& key) const
{
    return GetNumber(line, key, Strings<Char>::ToInt);
}

template <class Char> std::optional<double> BasicTabbedText<Char>::GetDouble(int line, const String& key) const
{
    return GetNumber(line, key, Strings<Char>::ToDouble);
}

template <class Char>
template <class Number>
std::optional<Number> BasicTabbedText<Char>::GetNumber(int line, const String& key, Number parse(const String&)) const
{
    if (line < 0 || line >= GetRowCount() || rows[line].size() < 2 || !Strings<Char>::EqualNoCase(rows[line][0], key))
        return std::nullopt;
    // The parsers throw for text that is no number or is out of range. Either way the caller sees
    // the same empty result as for a missing key.
    try {
        return parse(rows[line][1]);
    } catch (const std::logic_error&) {
        return std::nullopt;
    }
}

// The member definitions are in this source file, so a character type has to be instantiated here
// before other sources can link against it.
template class BasicTabbedText<char>;
template class BasicTabbedText<wchar_t>;

}  // namespace BRV::Utilities
