// Conversion between the three datums: by the grid where it covers the point, else by a geocentric shift. A
// conversion allocates nothing and takes no lock.
#pragma once

#include "geodesy/Coordinates.h"
#include "geodesy/Mesh.h"
#include "geodesy/ParamTable.h"

#include <atomic>

namespace BRV::Map {

// The values are those that the exports return.
enum class ConversionResult { Failed = 0, ByFormula = 1, ByGrid = 5 };

struct Conversion {
    ConversionResult result = ConversionResult::Failed;
    Position position = {};
};

// The maps' parameters. Set between LMR_Initialize and LMR_Finalize, which own the object.
inline std::atomic<ItrfObject*> g_itrfObject = nullptr;

// Brings both values into range; nothing when one is not finite.
std::optional<Position> QTX_NormalizeLonLat(Position position);

// Without an object this converts by the formula.
Conversion QTX_ConvertDatum(const ItrfObject* object, Datum from, Position position, Datum to);

// Without an object these fail.
Conversion QTX_ConvertTokyoToItrf(const ItrfObject* object, Position position);
Conversion QTX_ConvertItrfToTokyo(const ItrfObject* object, Position position);

// The conversion of the maps. It always has a result: where the above fails, a linear approximation steps in.
Position ConvertDatum(Datum from, Position position, Datum to);

// Between a host's or a file's datum and the internal one. A position that is in Itrf already is not touched.
Position ToItrf(Datum from, Position position);
Position FromItrf(Position position, Datum to);

}  // namespace BRV::Map
