/*
 * Moves the grid parameters from text tables into a binary file, and from that file into memory. A
 * block is a version, two counts and then the two lists of records, and the reading and writing
 * functions must keep to the same order. Loading needs two blocks in a row, while a conversion
 * writes one for each source text. Standard exceptions end inside the functions here and become
 * null or false.
 */
#include "geodesy/ParamFile.h"

#include "foundation/File.h"
#include "foundation/Module.h"
#include "foundation/Path.h"
#include "foundation/QtxSystem.h"
#include "foundation/ReadBuffer.h"
#include "geodesy/ParamText.h"

namespace BRV::Map {
namespace {

constexpr char kParamFileName[] = "ItrfParam.dat";
// Packed size in the file: a 4-byte code and two 8-byte doubles. It is not sizeof(ParamRecord),
// which includes padding.
constexpr size_t kRecordSize = 20;
constexpr size_t kPathLimit = 520;
constexpr int kTokyoHeaderLines = 2;
constexpr int kItrf2HeaderLines = 16;

// An empty list counts as damage. Dividing the bytes left, instead of multiplying the count,
// cannot overflow: 100 bytes left allow at most 5 records.
bool ReadRecords(ReadBuffer& buffer, std::int32_t count, std::vector<ParamRecord>& records)
{
    // The count is held against the file before anything is allocated for it.
    if (count < 1 || static_cast<size_t>(count) > buffer.Remaining() / kRecordSize)
        return false;
    records.resize(count);
    // The file holds dB before dL, the reverse of the struct, so the fields are named one by one.
    // QTX_WriteParamRecord must match.
    for (ParamRecord& record : records)
        buffer.Read(record.meshCode, record.dB, record.dL);
    return true;
}

bool QTX_ReadParamBlock(ReadBuffer& buffer, ParamTable& table)
{
    std::int32_t count = 0;
    std::int32_t invCount = 0;
    return buffer.Read(table.version, count, invCount) && ReadRecords(buffer, count, table.records) &&
           ReadRecords(buffer, invCount, table.invRecords);
}

void QTX_WriteParamRecord(std::string& bytes, const ParamRecord& record)
{
    AppendBinary(bytes, record.meshCode, record.dB, record.dL);
}

void QTX_WriteParamBlock(std::string& bytes, const ParamTable& table)
{
    AppendBinary(bytes, table.version, static_cast<std::int32_t>(table.records.size()),
                 static_cast<std::int32_t>(table.invRecords.size()));
    for (const ParamRecord& record : table.records)
        QTX_WriteParamRecord(bytes, record);
    for (const ParamRecord& record : table.invRecords)
        QTX_WriteParamRecord(bytes, record);
}

bool IsUsablePath(const char* path)
{
    // The longest path accepted has 519 characters.
    return path && std::strlen(path) < kPathLimit;
}

struct TextTable {
    const char* path;
    int headerLines;
};

bool Convert(std::initializer_list<TextTable> sources, const char* destination, std::uint32_t version) noexcept
{
    try {
        // All blocks are gathered here before the destination is touched, so a bad second source
        // cannot leave a file with only the first block.
        std::string bytes;
        for (const auto& [path, headerLines] : sources) {
            const auto table = IsUsablePath(path) ? QTX_ReadParamTextFile(path, headerLines, version) : std::nullopt;
            if (!table)
                return false;
            QTX_WriteParamBlock(bytes, *table);
        }
        return IsUsablePath(destination) && File::SaveAtomically(bytes, destination);
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

ItrfObject* QTX_CreateItrfObject() noexcept
{
    try {
        const std::string folder = QTX_SplitPath(Path::GetModuleFile(g_dllInstance)).directory;
        const auto bytes = folder.empty() ? std::nullopt : File::LoadFile(QTX_JoinPath(folder, kParamFileName));
        if (!bytes)
            return nullptr;

        ReadBuffer buffer(*bytes);
        // Filled as a local first, so a damaged file returns before any pages are taken. Bytes
        // after the second block are not looked at.
        ItrfObject object;
        if (!QTX_ReadParamBlock(buffer, object.table1) || !QTX_ReadParamBlock(buffer, object.table2))
            return nullptr;
        // The object lives in pages of its own, so it must go through QTX_DeleteItrfObject; a
        // plain delete would hand them to the wrong allocator.
        void* const memory = VirtualAlloc(nullptr, sizeof object, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
        return memory ? new (memory) ItrfObject(std::move(object)) : nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
}

bool QTX_DeleteItrfObject(ItrfObject* object) noexcept
{
    if (!object)
        return true;
    // The destructor has to run while the pages still exist, because the vectors inside own heap
    // memory that freeing the pages would not return.
    std::destroy_at(object);
    return QTX_FreeMem(object);
}

bool QTX_ConvertParamDataFileV2(const char* tokyoToItrfText, const char* itrfToItrf2Text, const char* destination,
                                std::uint32_t version) noexcept
{
    // The order of the sources is the order of the blocks: the loader reads the first into table1
    // and the second into table2.
    return Convert({{tokyoToItrfText, kTokyoHeaderLines}, {itrfToItrf2Text, kItrf2HeaderLines}}, destination, version);
}

bool ConvertParamDataFile(const char* tokyoToItrfText, const char* destination, std::uint32_t version) noexcept
{
    return Convert({{tokyoToItrfText, kTokyoHeaderLines}}, destination, version);
}

}  // namespace BRV::Map
