/*
 * Checks that clipped lines keep their dash phase far outside the view, and that label fonts are
 * kept while in use and otherwise deleted.
 */
#include "drawing/Clipping.h"
#include "drawing/LabelFonts.h"
#include "foundation/DC.h"
#include "support/Test.h"

#include <set>

using namespace BRV::Map;

TEST(Clipping, RestartsALineAtAWholeNumberOfDashes)
{
    const Point line[] = {{-3'000'000, -4'000'000}, {30, 40}, {30, 5000}, {60, 5000}, {60, 50}};
    const auto runs = ClipPolyline(line, Rect(0, 0, 100, 100), 12);
    ASSERT_EQ(runs.size(), 2u);
    // The origin lies 5,000,000 units along the line, 8 past a multiple of 12, so the run starts 8
    // units earlier, at Y -6.4.
    EXPECT_NEAR(runs[0][0].Y, -4.0 / 5 * (5'000'000 % 12), 1e-3);
    EXPECT_EQ(runs[0].back().Y, 100);
    EXPECT_NEAR(runs[1][0].Y, 100 + (5'000'050 + 4960 + 30 + 4900) % 12, 1e-3);
}

TEST(LabelFonts, KeepsTheFontsInUseAndDeletesTheRest)
{
    LabelFonts fonts;
    const DC dc(HDC{});
    const auto select = [&](int points) {
        fonts.Select(dc.Get(), LabelStyle{}.WithFontSize(points));
        return GetCurrentObject(dc.Get(), OBJ_FONT);
    };
    const HGDIOBJ favourite = select(3);
    std::set<HGDIOBJ> others;
    for (int points = 6; points < 900; points += 3) {
        LOGFONTA font = {};
        // insert() gives the stored handle even when a deleted font's handle value comes back.
        GetObjectA(*others.insert(select(points)).first, sizeof font, &font);
        ASSERT_EQ(font.lfHeight, -points * 4 / 3);
        ASSERT_EQ(select(3), favourite);
    }
    LOGFONTA unused;
    EXPECT_LT(std::ranges::count_if(others, [&](HGDIOBJ font) { return GetObjectA(font, sizeof unused, &unused); }),
              100);
}
