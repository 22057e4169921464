#include "model/ObjectText.h"

namespace BRV::Map {

std::string RecordWriter::Blank(std::string field)
{
    // None of these, nor a quote or an apostrophe, can be the trail byte of a double-byte character.
    std::ranges::replace_if(
        field, [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
    return field;
}

void RecordWriter::Append(const std::string& field)
{
    // Readers strip a pair of enclosing quotes and then one apostrophe; an apostrophe in front shields from both.
    const bool isQuoted = field.size() >= 2 && field.front() == '"' && field.back() == '"';
    if (isQuoted || field.starts_with('\''))
        text += '\'';

    const std::string written = Blank(field);
    blanked |= written != field;
    text += written;
}

}  // namespace BRV::Map
