// ItrfParam.dat: loading it from beside the library, and writing it from the published text tables. Failures are
// silent, and a conversion that fails leaves its destination as it was.
#pragma once

#include "geodesy/ParamTable.h"

namespace BRV::Map {

// Null when the file is missing or damaged. The object is freed with QTX_DeleteItrfObject.
ItrfObject* QTX_CreateItrfObject() noexcept;

// Null gives true.
bool QTX_DeleteItrfObject(ItrfObject* object) noexcept;

bool QTX_ConvertParamDataFileV2(const char* tokyoToItrfText, const char* itrfToItrf2Text, const char* destination,
                                std::uint32_t version) noexcept;

// The older form with the first block only, which the loader refuses.
bool ConvertParamDataFile(const char* tokyoToItrfText, const char* destination, std::uint32_t version) noexcept;

}  // namespace BRV::Map
