// The grid parameters of the datum conversion. They are read-only once built, so any thread may use them.
#pragma once

#include "foundation/Namespaces.h"

#include <cstdint>
#include <vector>

namespace BRV::Map {

struct ParamRecord {
    std::int32_t meshCode;
    double dL;  // longitude shift in arc-seconds
    double dB;  // latitude shift in arc-seconds
};

// Both lists ascend by code.
struct ParamTable {
    std::uint32_t version = 0;
    std::vector<ParamRecord> records;
    std::vector<ParamRecord> invRecords;  // the mean way back for each second-level cell: a first estimate
};

struct ItrfObject {
    ParamTable table1;  // Tokyo to Itrf
    ParamTable table2;  // Itrf to Itrf2
};

// The key of the inverse record for a third-level cell.
constexpr std::int32_t ToSecondLevel(std::int32_t meshCode)
{
    return meshCode / 100 * 100;
}

}  // namespace BRV::Map
