// The text of workspace and object files: ObjectText is a loaded one, and RecordWriter builds one.
#pragma once

#include "foundation/StrUtl.h"
#include "foundation/TabbedText.h"
#include "model/Objects.h"

namespace BRV::Map {

inline constexpr int kFileFormatVersion = 1;

// The longest id or layer name that the files, and the host's records, hold.
inline constexpr size_t kMaxNameLength = 63;

inline bool IsStorableId(const std::string& id)
{
    return !id.empty() && id.size() <= kMaxNameLength;
}

class ObjectText : public TabbedText {
public:
    ObjectText() : TabbedText(true, true) {}

    // The object whose record starts at `line`, by the reader of its kind. Null also for a line that starts no record.
    std::unique_ptr<Object> ReadObject(const RecordContext& context, int& line) const;
};

// Takes the fields of a row in turn. Integers of every kind are stored as signed 32-bit numbers.
class FieldReader {
public:
    FieldReader(const ObjectText::Row& row, size_t first) : row(row), next(first) {}

    template <class... Fields> void Read(Fields&... fields) { (Parse(row.at(next++), fields), ...); }

private:
    static void Parse(const std::string& text, std::string& field) { field = text; }
    static void Parse(const std::string& text, double& field) { field = StrUtl::ToDouble(text); }
    template <class Integer> static void Parse(const std::string& text, Integer& field)
    {
        field = static_cast<Integer>(StrUtl::ToInt(text));
    }

    const ObjectText::Row& row;
    size_t next;
};

// Writes every text so that it is read back as one field and, but for TABs and line ends, as it was.
class RecordWriter {
public:
    template <class... Fields> void WriteLine(const char* keyword, const Fields&... fields)
    {
        text += keyword;
        ((text += '\t', Append(fields)), ...);
        text += "\r\n";
    }

    template <class... Fields> void WriteSubLine(const char* keyword, const Fields&... fields)
    {
        text += '\t';
        WriteLine(keyword, fields...);
    }

    // Room for so many records of the usual size, so that a long text is not moved again and again as it grows.
    void Reserve(size_t recordCount) { text.reserve(recordCount * 256); }

    const std::string& GetText() const { return text; }

    // Whether some TAB, CR or LF had to be written as a blank.
    bool HasBlanked() const { return blanked; }

    static std::string Blank(std::string field);

private:
    void Append(const std::string& field);
    void Append(double field) { text += StrUtl::FormatDouble(field); }
    template <class Integer> void Append(Integer field) { text += std::to_string(static_cast<int>(field)); }

    std::string text;
    bool blanked = false;
};

}  // namespace BRV::Map
