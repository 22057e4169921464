/* Lumaro: a map control for 64-bit Windows programs. This header is all that a host needs, in C or C++. */
#ifndef LUMARO_H
#define LUMARO_H

#include <stdint.h>
#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The library's version, 1041. May be called at any time. */
uint32_t LMR_GetVersion(void);

/* ---- Datums and degrees -------------------------------------------------------------------------------------------
 * These need no LMR_Initialize and log nothing. Several threads may convert with one handle at a time. */

enum LMR_Datum {
    LMR_DATUM_TOKYO = 0,
    LMR_DATUM_ITRF = 1, /* JGD2000 with the national tables */
    LMR_DATUM_ITRF2 = 2 /* JGD2011 with the national tables */
};

typedef struct LMR_ItrfObject* HITRF;

/* Loads ItrfParam.dat from the library's folder; NULL on failure. The host frees it with LMR_DeleteItrfObject. */
HITRF LMR_CreateItrfObject(void);

/* Frees the parameters. Returns 1, also for NULL; 0 on failure. */
int LMR_DeleteItrfObject(HITRF object);

/* The version with which the file was written; 0 for NULL. */
uint32_t LMR_GetItrfObjectVersion(HITRF object);

/* The number of forward records, and of inverse records, in both tables; 0xFFFFFFFF for NULL. */
uint32_t LMR_GetMeshDataCount(HITRF object);
uint32_t LMR_GetItrfMeshDataCount(HITRF object);

/* Convert a point in degrees. They return 5 when the grid was used, 1 when the geocentric formula was used or nothing
 * had to change, and 0 on failure. With a NULL handle the first two fail and LMR_ConvertDatum uses the formula. */
int LMR_ConvertTokyoToItrf(HITRF object, double lon, double lat, double* outLon, double* outLat);
int LMR_ConvertItrfToTokyo(HITRF object, double lon, double lat, double* outLon, double* outLat);
int LMR_ConvertDatum(HITRF object, uint32_t fromDatum, double lon, double lat, uint32_t toDatum, double* outLon,
                     double* outLat);

/* Writes an ItrfParam.dat from the text tables Tokyo to ITRF (2 header lines) and ITRF to ITRF2 (16 header lines).
 * Returns 1, or 0 with the destination left as it was. */
int LMR_ConvertParamDataFileV2(const char* textFile1, const char* textFile2, const char* destination, uint32_t version);

/* The same for the first table alone. This older format cannot be loaded as ItrfParam.dat. */
int LMR_ConvertParamDataFile(const char* textFile, const char* destination, uint32_t version);

/* Between degrees and the packed form D * 10000 + M * 100 + S, where D is rounded down: -1.5 is -2 degrees and 30
 * minutes. They return NaN for a value that is not finite or whose degrees do not fit an int. */
double LMR_ConvertDToDms(double degrees);
double LMR_ConvertDmsToD(double packed);

#ifdef __cplusplus
}
#endif

#endif
