// A loaded style file, and what its two kinds of record share.
#pragma once

#include "foundation/Log.h"
#include "foundation/Namespaces.h"
#include "foundation/TabbedText.h"

namespace BRV::Map {

// Gives the parsers of both record kinds the same line searches and the same version rule. A
// result of kNoLine means that no record was found.
class MapStyleText : public Utf16TabbedText {
public:
    MapStyleText() : Utf16TabbedText(true, true) {}

    int NextRecordLine(int start) const { return FindRecordLine(start); }
    int FindRecord(int start, const std::wstring& tag, size_t tagIndex) const
    {
        return FindKeyLine(start, tag, tagIndex);
    }
    std::optional<int> GetIntRecord(int line, const std::wstring& tag) const { return GetInt(line, tag); }

    static bool IsKnownVersion(int version) { return version == 1 || version == 2; }

    // Throws rather than returning false, so a parser stops before it reads fields of a version it
    // does not know.
    static void CheckVersion(const char* method, int version)
    {
        if (!IsKnownVersion(version))
            ThrowLogged(method, "version is wrong.");
    }
};

}  // namespace BRV::Map
