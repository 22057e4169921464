#include "geodesy/ParamText.h"

#include "foundation/File.h"
#include "foundation/StrUtl.h"
#include "geodesy/Angles.h"
#include "geodesy/Mesh.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace BRV::Map {
namespace {

constexpr size_t kMaxLineLength = 511;

// Takes the next line off the text. Line ends inside double quotes do not count and are dropped.
std::optional<std::string> QTX_ReadLine(std::string_view& text)
{
    if (text.empty())
        return std::nullopt;

    std::string line;
    bool quoted = false;
    size_t length = 0;
    for (; length < text.size() && (quoted || text[length] != '\r'); ++length) {
        const char c = text[length];
        // A bare LF would hide the records behind it as further fields of this line.
        if (length == kMaxLineLength || (c == '\n' && !quoted))
            return std::nullopt;
        quoted ^= c == '"';
        if (c != '\r' && c != '\n')
            line += c;
    }

    text.remove_prefix(length);
    if (text.size() > 1 && text[1] != '\n')
        return std::nullopt;
    text.remove_prefix(std::min<size_t>(2, text.size()));
    return line;
}

// Takes the next field off the line. A line that begins with a blank begins with an empty field, which reads as 0.
std::string QTX_GetField(std::string_view& line)
{
    if (line.empty())
        throw std::invalid_argument("field is missing.");
    std::string_view field = line.substr(0, line.find(' '));
    line.remove_prefix(std::min(line.find_first_not_of(' ', field.size()), line.size()));
    if (field.starts_with('"'))
        field.remove_prefix(1);
    if (field.ends_with('"'))
        field.remove_suffix(1);
    return field.empty() ? "0" : std::string(field);
}

std::optional<ParamRecord> ParseRecord(std::string_view line)
{
    try {
        const std::int32_t code = StrUtl::ToInt(QTX_GetField(line));
        const double dB = StrUtl::ToDouble(QTX_GetField(line));
        const double dL = StrUtl::ToDouble(QTX_GetField(line));
        if (std::isfinite(dB) && std::isfinite(dL))
            return ParamRecord{code, dL, dB};
    } catch (const std::logic_error&) {
    }
    return std::nullopt;
}

void SortByCode(std::vector<ParamRecord>& records)
{
    std::ranges::stable_sort(records, {}, &ParamRecord::meshCode);
}

// Follows every corner to where it lands and averages the ways back over each second-level cell.
std::vector<ParamRecord> QTX_BuildInverseTable(const std::vector<ParamRecord>& records)
{
    std::vector<ParamRecord> landed;
    landed.reserve(records.size());
    for (const auto& [code, dL, dB] : records) {
        const Position corner = GetMeshCorner(code);
        const Position target = {corner.lon + dL / kSecondsPerDegree, corner.lat + dB / kSecondsPerDegree};
        landed.push_back({QTX_GetMeshCode(target), -dL, -dB});
    }
    SortByCode(landed);

    std::vector<ParamRecord> means;
    for (auto at = landed.begin(); at != landed.end();) {
        ParamRecord sum = {ToSecondLevel(at->meshCode), 0, 0};
        int count = 0;
        for (; at != landed.end() && ToSecondLevel(at->meshCode) == sum.meshCode; ++at, ++count) {
            sum.dL += at->dL;
            sum.dB += at->dB;
        }
        if (sum.meshCode != 0)
            means.push_back({sum.meshCode, sum.dL / count, sum.dB / count});
    }
    return means;
}

}  // namespace

std::optional<ParamTable> QTX_ReadParamTextFile(const std::string& path, int headerLines, std::uint32_t version)
{
    const std::string bytes = File::LoadFile(path).value_or("");
    std::string_view text = bytes;
    for (int i = 0; i < headerLines; ++i) {
        if (!QTX_ReadLine(text))
            return std::nullopt;
    }

    ParamTable table;
    table.version = version;
    while (!text.empty()) {
        const auto line = QTX_ReadLine(text);
        const auto record = line ? ParseRecord(*line) : std::nullopt;
        if (!record)
            return std::nullopt;
        table.records.push_back(*record);
    }
    SortByCode(table.records);
    table.invRecords = QTX_BuildInverseTable(table.records);

    // The loader refuses a block without inverse records, and a table without records has none.
    if (table.invRecords.empty())
        return std::nullopt;
    return table;
}

}  // namespace BRV::Map
