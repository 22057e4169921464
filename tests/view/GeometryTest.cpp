// What the view works out without a window.
#include "geodesy/Distance.h"
#include "support/Test.h"
#include "view/AttributionLayout.h"
#include "view/LabelPlacement.h"
#include "view/ScaleBar.h"
#include "view/ViewFrame.h"

#include <random>

using namespace BRV::Map;

// Compares LabelPlacement with a plain search through all obstacles so far, so any shortcut it
// takes must not change a single answer.
TEST(LabelPlacement, PicksTheWinnersOfThePlainRule)
{
    std::mt19937 random(7);
    const auto randomRect = [&](int spread) {
        // About one side in 400 may reach 2999 pixels, the others stay below 80; a side of 0 makes
        // the rectangle empty.
        const int side = random() % 400 == 0 ? 3000 : 80;
        return Rect(int(random() % spread) - spread / 2, int(random() % spread) - spread / 2, random() % side,
                    random() % side);
    };
    for (const int spread : {10, 2000, 20000}) {
        LabelPlacement placement;
        std::vector<Rect> obstacles;
        for (int i = 0; i < 300; ++i)
            placement.AddIcon(obstacles.emplace_back(randomRect(spread)));
        for (int i = 0; i < 2000; ++i) {
            Rect r = randomRect(spread + 300);
            const bool isPoint = i % 3 == 0 || r.IsEmpty();
            if (isPoint)
                r = Rect(r.TopLeft(), r.TopLeft());
            // Strict comparisons let rectangles touch: one ending at 80 and one starting at 80 are
            // both placed.
            const bool isFree = std::ranges::none_of(obstacles, [&](const Rect& o) {
                return r.right > o.left && r.left < o.right && r.bottom > o.top && r.top < o.bottom;
            });
            ASSERT_EQ(placement.TryPlace(r), isFree && !isPoint) << spread << ' ' << i;
            // A point is refused by TryPlace, yet on a free spot it still blocks later labels that
            // would cover it.
            if (isFree)
                obstacles.push_back(r);
        }
    }
}

TEST(ViewFrame, StartsInTheMiddleAndFindsTheSquareOfAnAncestor)
{
    // The window spans x 580 to 1220 and y 460 to 940, so it touches columns 2 to 4 and rows 1 to
    // 3. The centre lies in tile (3, 2), which comes first.
    const ViewFrame frame = MakeFrame({PixelPoint(900, 700, 3), Rect(0, 0, 640, 480)});
    EXPECT_EQ(frame.SortTiles().size(), 9u);
    EXPECT_EQ(frame.SortTiles().front(), Point(3, 2));
    EXPECT_EQ(GetPartOfAncestor({7, 9}, 2), Rect(192, 64, 64, 64));
    // Ten levels up a tile covers a quarter of a pixel, so the size is held at 1.
    EXPECT_EQ(GetPartOfAncestor({1023, 4}, 10), Rect(255, 1, 1, 1));
}

TEST(AttributionLayout, BreaksIntoEvenLinesAndNeverInsideASurrogatePair)
{
    const auto layout = [](const std::wstring& text, int width) {
        // Every UTF-16 unit is 10 wide, so the ten letters at width 90 split into two lines of
        // five, even inside a link.
        const auto measure = [](std::wstring_view part, bool) { return SIZE{LONG(10 * part.size()), 12}; };
        std::wstring lines;
        for (const AttributionLink& piece : LayoutAttribution(text, width, {{2, 2}, 12, measure}))
            lines += std::to_wstring(piece.rect.top / 14) + L":" + piece.text + (piece.url.empty() ? L" " : L"* ");
        return lines;
    };
    EXPECT_EQ(layout(L"aaaa<a href=\"u\">bbbb</a>cc", 200), L"0:aaaa 0:bbbb* 0:cc ");
    EXPECT_EQ(layout(L"aaaa<a href=\"u\">bbbb</a>cc", 90), L"0:aaaa 0:b* 1:bbb* 1:cc ");
    EXPECT_EQ(layout(L"aaaaa<a href=\"u\">bbbbb</a>", 90), L"0:aaaaa 1:bbbbb* ");
    // Six units would split three and three, but that cuts the pair; the break moves back and a
    // third line takes the rest.
    EXPECT_EQ(layout(L"aa\U00020BB7bb", 50), L"0:aa 1:\U00020BB7b 2:b ");
    EXPECT_EQ(layout(L"abc", 12), L"0:abc ");
    EXPECT_EQ(layout(L"abc", 0), L"");
}

TEST(ScaleBar, IsAsLongAsItsStepAndSkipsWhatCannotBeMeasured)
{
    const auto measure = [](const wchar_t*) { return 30; };
    const ZoomPoint tokyo = ZoomPoint::FromLonLat(139.7, 35.7, 12);
    const auto scale = CalcScale(tokyo.pixel, 144, measure);
    // One pixel's step in longitude at this latitude is about 31 metres, which makes the 2 km bar
    // 64 pixels long.
    const double metresPerPixel = GetDistance(Grs80(), 0, 35.7, 360 / WorldSize(12), 35.7);
    EXPECT_STREQ(scale->label, L"2km");
    EXPECT_EQ(scale->length, int(2000 / metresPerPixel));

    // Half way round the equator, the distance is NaN.
    EXPECT_FALSE(CalcScale({128, 128, 0}, 158, measure));
}
