// The published text tables: header lines, then lines of mesh code, dB and dL, separated by blanks and ended by CR LF.
#pragma once

#include "geodesy/ParamTable.h"

#include <optional>
#include <string>

namespace BRV::Map {

// The table with its inverse records; nothing when any line is bad.
std::optional<ParamTable> QTX_ReadParamTextFile(const std::string& path, int headerLines, std::uint32_t version);

}  // namespace BRV::Map
