/*
 * Checks the conversion between datums and the parameter file behind it. Convert writes two text
 * tables and packs them into ItrfParam.dat, which LMR_CreateItrfObject then reads; the tests
 * compare the shifts with values worked out by hand and feed in damaged tables and files. A
 * conversion returns 5 where the grid covers the point, 1 where the formula has to do, and 0 when
 * it fails.
 */
#include "Lumaro.h"
#include "api/ParamTables.h"

#include <cmath>

namespace {

// A quarter of the way across the cell, and three fifths of the way up.
constexpr double kLon = 139.7625 + 0.25 * 45 / 3600;
constexpr double kLat = 35.675 + 0.6 * 30 / 3600;

int Convert(const std::string& first, const std::string& second = kItrf2Table)
{
    Write(PathOf("1.par"), first);
    Write(PathOf("2.par"), second);
    return LMR_ConvertParamDataFileV2("1.par", "2.par", "ItrfParam.dat", 212);
}

}  // namespace

TEST(Datum, ConvertsByTheGridWhereItCoversThePoint)
{
    ASSERT_EQ(Convert(kTokyoTable), 1);
    const HITRF object = LMR_CreateItrfObject();
    EXPECT_EQ(LMR_GetItrfObjectVersion(object), 212u);
    EXPECT_EQ(LMR_GetMeshDataCount(object), 5u);
    EXPECT_EQ(LMR_GetItrfMeshDataCount(object), 2u);

    double lon = 0, lat = 0;
    EXPECT_EQ(LMR_ConvertTokyoToItrf(object, kLon, kLat, &lon, &lat), 5);
    // The shift grows across the cell: 1 + 0.05 + 0.24 = 1.29 seconds, to the west in longitude
    // and to the north in latitude.
    EXPECT_NEAR((lon - kLon) * 3600, -(1 + 0.25 * 0.2 + 0.6 * 0.4), 1e-6);
    EXPECT_NEAR((lat - kLat) * 3600, 1 + 0.25 * 0.2 + 0.6 * 0.4, 1e-6);
    EXPECT_EQ(LMR_ConvertItrfToTokyo(object, lon, lat, &lon, &lat), 5);
    EXPECT_NEAR(lon, kLon, 1e-9);

    EXPECT_EQ(LMR_ConvertDatum(object, LMR_DATUM_ITRF, kLon, kLat, LMR_DATUM_ITRF2, &lon, &lat), 5);
    // The corner at the lower left has the weight (1 - 0.25) * (1 - 0.6) = 0.3, and its shift of
    // 0.72 seconds gives 0.216.
    EXPECT_NEAR((lon - kLon) * 3600, 0.72 * 0.75 * 0.4, 1e-6)
        << "missing corners of the second table count as no shift";

    EXPECT_EQ(LMR_ConvertDatum(object, LMR_DATUM_TOKYO, kLon, kLat, LMR_DATUM_ITRF2, &lon, &lat), 5);
    EXPECT_EQ(LMR_ConvertDatum(object, LMR_DATUM_ITRF2, lon, lat, LMR_DATUM_TOKYO, &lon, &lat), 5);
    EXPECT_NEAR(lat, kLat, 1e-7) << "two corrections on a slope far steeper than any real one";
    // One cell of 45 seconds further east the grid has no data, and the formula takes over.
    EXPECT_EQ(LMR_ConvertDatum(object, LMR_DATUM_TOKYO, kLon + 0.0125, kLat, LMR_DATUM_ITRF2, &lon, &lat), 1);
    EXPECT_EQ(LMR_DeleteItrfObject(object), 1);
}

TEST(Datum, ConvertsByTheFormulaWithTheDefaultFileOrWithoutAny)
{
    // Without an object the general conversion still works by the formula, while the calls that
    // need the tables report failure.
    for (const HITRF object : {LMR_CreateItrfObject(), HITRF{}}) {
        double lon = 0, lat = 0;
        EXPECT_EQ(LMR_ConvertDatum(object, LMR_DATUM_TOKYO, 139.7, 35.7, LMR_DATUM_ITRF, &lon, &lat), 1);
        EXPECT_NEAR(lon, 139.696771, 1e-6);
        EXPECT_NEAR(lat, 35.703235, 1e-6);
        EXPECT_EQ(LMR_ConvertDatum(object, LMR_DATUM_ITRF, lon, lat, LMR_DATUM_TOKYO, &lon, &lat), 1);
        EXPECT_NEAR(lat, 35.7, 1e-9);
        EXPECT_EQ(LMR_ConvertTokyoToItrf(object, 139.7, 35.7, &lon, &lat), object ? 1 : 0);
        EXPECT_EQ(LMR_GetMeshDataCount(object), object ? 2u : UINT32_MAX);

        EXPECT_EQ(LMR_ConvertDatum(object, 3, 139, 35, 1, &lon, &lat), 0);
        EXPECT_EQ(LMR_ConvertDatum(object, 0, NAN, 35, 1, &lon, &lat), 0);
        EXPECT_EQ(LMR_ConvertDatum(object, 0, 139, 35, 1, &lon, nullptr), 0);
        EXPECT_EQ(LMR_DeleteItrfObject(object), 1);
    }
}

TEST(Datum, AFailedConversionLeavesTheDestinationAlone)
{
    const std::string before = Read("ItrfParam.dat");
    // In turn: no records, a letter after a number, a missing value, an empty line, a value that
    // is no number, line ends without a carriage return, and a line that is too long.
    for (const std::string& lines :
         {""s, "53394611 1.0x 2\r\n"s, "53394611 1.0\r\n"s, "53394611 1 2\r\n\r\n"s, "53394611 nan 2"s,
          "53394611 1 2 \n53394612 1 2 \n"s, "53394611 1 2" + std::string(500, ' ')})
        EXPECT_EQ(Convert(kTokyoHeader + lines), 0) << lines;
    EXPECT_EQ(Convert(kTokyoTable, "too short"), 0);
    EXPECT_EQ(Read("ItrfParam.dat"), before);

    EXPECT_EQ(LMR_ConvertParamDataFile("missing.par", "new.dat", 1), 0);
    EXPECT_EQ(LMR_ConvertParamDataFile(nullptr, "new.dat", 1), 0);
    EXPECT_EQ(LMR_ConvertParamDataFile("1.par", nullptr, 1), 0);
    EXPECT_FALSE(Exists("new.dat"));
}

TEST(Datum, RefusesDamagedParameterFiles)
{
    ASSERT_EQ(Convert(kTokyoTable), 1);
    const std::string good = Read("ItrfParam.dat");
    // Two blocks, each with a header of 12 bytes, and 5 + 2 records of 20 bytes: 164 in all.
    ASSERT_EQ(good.size(), 2 * 12 + 7 * 20u);
    EXPECT_EQ(good.substr(12, 20), "\xB3\xBC\x2E\x03\0\0\0\0\0\0\xF0\x3F\0\0\0\0\0\0\xF0\xBF"s) << "code, dB, dL";

    // One byte short, and then the first header with its second and its third field overwritten.
    for (const std::string& bad : {good.substr(0, good.size() - 1), std::string(good).replace(4, 4, "\xFF\xFF\xFF\x7F"),
                                   std::string(good).replace(8, 4, 4, '\0')}) {
        Write(PathOf("ItrfParam.dat"), bad);
        EXPECT_EQ(LMR_CreateItrfObject(), nullptr);
    }
    EXPECT_EQ(LMR_ConvertParamDataFile("1.par", "ItrfParam.dat", 1), 1);
    EXPECT_EQ(LMR_CreateItrfObject(), nullptr) << "one block is not enough";
}

TEST(Datum, PacksDegrees)
{
    // Degrees, minutes and seconds stand side by side: 139.7671 is 139 degrees 46 minutes 1.56
    // seconds, so 1394601.56. Only the degrees carry the sign: -1.5 is -2 degrees and 30 minutes,
    // so -20000 + 3000 = -17000.
    for (const auto& [degrees, packed] : {std::pair(139.7671, 1394601.56), {35.5, 353000}, {-1.5, -17000}}) {
        EXPECT_NEAR(LMR_ConvertDToDms(degrees), packed, 1e-6);
        EXPECT_NEAR(LMR_ConvertDmsToD(packed), degrees, 1e-12);
    }
    for (const double bad : {double{NAN}, double{INFINITY}, 1e14, -1e14}) {
        EXPECT_TRUE(std::isnan(LMR_ConvertDToDms(bad)));
        EXPECT_TRUE(std::isnan(LMR_ConvertDmsToD(bad)));
    }
}
