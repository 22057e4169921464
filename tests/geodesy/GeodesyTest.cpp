#include "geodesy/DatumConversion.h"
#include "geodesy/Distance.h"
#include "support/Test.h"

#include <cmath>

using namespace BRV::Map;

TEST(Coordinates, ProjectThereAndBackWithinTheWorld)
{
    const ZoomPoint tokyo = ZoomPoint::FromLonLat(139.7671, 35.6812, 18);
    EXPECT_EQ(int(tokyo.pixel.x) / kTileSize, 232847);
    EXPECT_EQ(int(tokyo.pixel.y) / kTileSize, 103226);
    EXPECT_NEAR(ZoomPoint::FromPixel(tokyo.pixel).wgs.lat, 35.6812, 1e-12);
    EXPECT_EQ(WorldPoint::Project(139.7671, 35.6812)->y * (1 << 18), tokyo.pixel.y);

    for (const double lat : {85.06, -85.06, 90.0, -90.0}) {
        EXPECT_FALSE(WorldPoint::Project(0, lat));
        EXPECT_EQ(Thrown([&] { ZoomPoint::FromLonLat(0, lat, 0); }),
                  "[BRV::Map::PixelPoint::PixelPoint] lat is out of range.");
    }
    EXPECT_EQ(Thrown([] { LonLat(0, 100); }), "");
    EXPECT_EQ(Thrown([] { LonLat(NAN, 200); }), "[BRV::Map::LonLat::LonLat] lon is out of range.");
    EXPECT_EQ(Thrown([] { WgsPoint(0, 100); }), "[BRV::Map::WgsPoint::WgsPoint] lat is out of range.");
    EXPECT_THAT(Thrown([] { PixelPoint(0, 0, 19); }), HasSubstr("zoom is out of range."));
}

TEST(Mesh, CarriesIntoTheHigherLevels)
{
    EXPECT_EQ(QTX_GetMeshCode({139.7671, 35.6812}), 53394611);
    EXPECT_THAT(QTX_GetMeshCell({139.9999, 35.9999})->codes, ElementsAre(53397799, 53407090, 54390709, 54400000));
    EXPECT_FALSE(QTX_GetMeshCell({99.9, 35}));
}

TEST(DatumConversion, NormalisesAndFallsBack)
{
    for (const auto& [lat, expected] : {std::pair(100, 80), {200, -20}, {300, -60}, {-100, -80}})
        EXPECT_EQ(QTX_NormalizeLonLat({0, double(lat)})->lat, expected);
    EXPECT_EQ(QTX_NormalizeLonLat({-190, 0})->lon, 170);
    EXPECT_EQ(ConvertDatum(Datum{3}, {190, 1}, Datum::Itrf).lon, 190);
    EXPECT_TRUE(std::isnan(ConvertDatum(Datum::Tokyo, {139, NAN}, Datum::Itrf).lon));
}

TEST(Distance, FollowsTheEllipsoid)
{
    const Grs80 grs80;
    EXPECT_NEAR(GetDistance(grs80, 139, 35, 140, 35), 91287.7885, 0.001);
    EXPECT_NEAR(GetDistance(grs80, 0, 0, 1, 0), 111319.4908, 0.001);
    EXPECT_NEAR(GetDistance(grs80, 0, 0, 0, 90), 10001965.7293, 0.001);
    EXPECT_EQ(GetDistance(grs80, 180.0000000000004, 1, 180, 1), 0);
    EXPECT_TRUE(std::isnan(GetDistance(grs80, 0, 90.000001, 0, 0)));
    EXPECT_TRUE(std::isnan(GetDistance(grs80, 0, 0, 179.9, 0)));
}
