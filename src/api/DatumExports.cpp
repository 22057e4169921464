// The datum and degree exports. They need no start, log nothing and so have no frame: what they call does not throw.
#include "Lumaro.h"
#include "geodesy/Angles.h"
#include "geodesy/DatumConversion.h"
#include "geodesy/ParamFile.h"

using namespace BRV::Map;

namespace {

// The handle is the object's address under an opaque type, so a null handle stays null and has to
// be dealt with by whoever receives the result.
ItrfObject* ToObject(HITRF handle)
{
    return reinterpret_cast<ItrfObject*>(handle);
}

// `list` picks the vector to count, so forward and inverse records share this code: 3 in table1
// and 4 in table2 give 7.
uint32_t CountRecords(HITRF handle, std::vector<ParamRecord> ParamTable::*list)
{
    const ItrfObject* const object = ToObject(handle);
    // A null handle gives 0xFFFFFFFF, which a host can tell from the 0 of empty tables.
    return object ? (object->table1.*list).size() + (object->table2.*list).size() : UINT32_MAX;
}

// Nothing is written until all checks have passed, so on failure the host's outputs keep their old
// values.
int Deliver(const Conversion& conversion, double* outLon, double* outLat)
{
    if (!outLon || !outLat || conversion.result == ConversionResult::Failed)
        return 0;
    *outLon = conversion.position.lon;
    *outLat = conversion.position.lat;
    // The enumerator's value reaches the host as it is, so renumbering ConversionResult would
    // break the documented 5 and 1.
    return static_cast<int>(conversion.result);
}

}  // namespace

HITRF LMR_CreateItrfObject()
{
    return reinterpret_cast<HITRF>(QTX_CreateItrfObject());
}

int LMR_DeleteItrfObject(HITRF handle)
{
    return QTX_DeleteItrfObject(ToObject(handle));
}

uint32_t LMR_GetItrfObjectVersion(HITRF handle)
{
    // Only table1 is asked, just as LMR_ConvertParamDataFileV2 takes one version for the whole
    // file.
    return handle ? ToObject(handle)->table1.version : 0;
}

uint32_t LMR_GetMeshDataCount(HITRF handle)
{
    return CountRecords(handle, &ParamTable::records);
}

uint32_t LMR_GetItrfMeshDataCount(HITRF handle)
{
    return CountRecords(handle, &ParamTable::invRecords);
}

int LMR_ConvertTokyoToItrf(HITRF handle, double lon, double lat, double* outLon, double* outLat)
{
    return Deliver(QTX_ConvertTokyoToItrf(ToObject(handle), {lon, lat}), outLon, outLat);
}

int LMR_ConvertItrfToTokyo(HITRF handle, double lon, double lat, double* outLon, double* outLat)
{
    return Deliver(QTX_ConvertItrfToTokyo(ToObject(handle), {lon, lat}), outLon, outLat);
}

int LMR_ConvertDatum(HITRF handle, uint32_t fromDatum, double lon, double lat, uint32_t toDatum, double* outLon,
                     double* outLat)
{
    return Deliver(QTX_ConvertDatum(ToObject(handle), Datum{fromDatum}, {lon, lat}, Datum{toDatum}), outLon, outLat);
}

int LMR_ConvertParamDataFile(const char* textFile, const char* destination, uint32_t version)
{
    return ConvertParamDataFile(textFile, destination, version);
}

int LMR_ConvertParamDataFileV2(const char* textFile1, const char* textFile2, const char* destination, uint32_t version)
{
    return QTX_ConvertParamDataFileV2(textFile1, textFile2, destination, version);
}

// In the packed form -1.5 is -2 * 10000 + 30 * 100 + 0 = -17000: only the degrees carry the sign.
double LMR_ConvertDToDms(double degrees)
{
    return DegreesToDms(degrees);
}

double LMR_ConvertDmsToD(double packed)
{
    return DmsToDegrees(packed);
}
