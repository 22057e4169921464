/*
 * Tests markers, lines, polygons and layers through the library's C interface, from adding and
 * changing them to drawing, hit testing and selection. Each test gets its own blank white map at
 * zoom 12 with the layer "L", places objects by window pixel through Path and PositionAt, and then
 * counts exact colours in the picture or asks the library for ids and rectangles. Ids are shared
 * by the three kinds of object and compared without regard to case, so adding an object under an
 * id in use replaces the old one; many tests redraw one object in this way.
 */
#include "api/MapFixture.h"

#include <filesystem>

class ObjectTest : public MapFixture {
protected:
    // The framework builds a new fixture for each test, so no object, layer or setting carries
    // over from one test to the next.
    ObjectTest() { StartBlank(); }

    // The 0 asks for window pixels, where a 1 would ask for screen pixels. The result of the call
    // is dropped, so a test that needs to know whether the id exists has to call the library
    // itself.
    RECT IconRect(const char* id) const
    {
        RECT rect = {};
        LMR_GetIconRect(map, id, 0, &rect);
        return rect;
    }

    RECT LabelRect(const char* id) const
    {
        RECT rect = {};
        LMR_GetLabelRect(map, id, 0, &rect);
        return rect;
    }

    // The key colour is the one that WriteIcon puts on the right half, so that half of the icon
    // lets the ground show through.
    LMR_MarkerInfo MakeImageMarker(const char* id, POINT pixel, const char* path) const
    {
        LMR_MarkerInfo marker = MakeMarker(id, host->PositionAt(pixel));
        marker.iconStyle.type = LMR_ICON_IMAGE;
        marker.iconStyle.keyColour = RGB(255, 0, 255);
        SetText(marker.iconStyle.imagePath, path);
        return marker;
    }

    // Red on the left half and the key colour on the right.
    static void WriteIcon(const char* name, int width, int height)
    {
        // The index counts pixels row by row, so i % width is the column and i / width the row. An
        // odd width rounds the red half down: 17 pixels give 8 red columns. The tests load the
        // file saved as "icon" under the name "icon.png".
        Picture(width, height, [&](HDC dc) {
            for (int i = 0; i < width * height; ++i)
                SetPixel(dc, i % width, i / width, i % width < width / 2 ? kRed : RGB(255, 0, 255));
        }).Save(name);
    }
};

TEST_F(ObjectTest, DrawsASheetOfEveryStyle)
{
    constexpr COLORREF kGround = RGB(150, 190, 220), kInk = RGB(200, 30, 30);
    // Both the parent and the map window have to grow, as the sheet needs far more room than 640
    // by 480 pixels.
    MoveWindow(host->parent, 0, 0, 1120, 760, TRUE);
    MoveWindow(host->window, 0, 0, 1120, 760, TRUE);
    // The backdrop reaches past every edge of the window, so its outline stays out of sight. Its
    // colour is none of those counted below, which means that white in an icon's cell has to come
    // from a halo and silver from a shade.
    AddPolygon(map, "L", "0", Path({{-9, -9}, {1130, -9}, {1130, 770}, {-9, 770}}), {LMR_FILL_SOLID, kGround, 0, 0});

    int markerCount = 0;
    // Takes the marker by value, so the caller can go on changing its own copy for the next cell.
    // Position and id are filled in here; the running number keeps the ids apart, as a repeated
    // one would replace an earlier marker.
    const auto add = [&](LMR_MarkerInfo marker, POINT at) {
        std::tie(marker.lon, marker.lat) = host->PositionAt(at);
        SetText(marker.markerId, "m" + std::to_string(markerCount++));
        EXPECT_EQ(LMR_AddMarker(map, "L", &marker), 1);
    };
    // Rows 0 to 3 go through the four pairs of halo and shade at the large size: none, halo,
    // shade, both. Row 4 is small and plain, and row 5 is small with both.
    for (uint32_t row = 0; row < 6; ++row) {
        LMR_MarkerInfo marker = MakeMarker("", {}, "", kInk);
        marker.iconStyle.size = row < 4 ? 30 : 12;
        marker.iconStyle.halo = row % 2;
        marker.iconStyle.shade = row / 2 == 1 || row == 5;
        for (int shape = 0; shape < 22; ++shape) {
            marker.iconStyle.shapeIndex = shape;
            add(marker, {30 + 46 * shape, LONG(30 + 46 * row)});
        }
        marker.iconStyle.type = LMR_ICON_FONT;
        marker.iconStyle.glyph = 0xF06C + row;
        SetText(marker.iconStyle.fontName, "Wingdings");
        add(marker, {1050, LONG(30 + 46 * row)});
    }
    WriteIcon("icon", 24, 16);
    add(MakeImageMarker("", {}, "icon.png"), {1095, 30});
    add(MakeImageMarker("", {}, "missing.bmp"), {1095, 76});
    for (uint32_t i = 0; i < 9; ++i) {
        LMR_MarkerInfo marker = MakeMarker("", {}, Narrow(i == 7 ? L"二行の\nラベル" : L"東京駅"));
        // The index drives the whole style: the type cycles through 1 to 3, the position runs from
        // 0 to 8 and the flags come from comparisons and low bits. For i = 5 this gives type 3,
        // the first flag alone and position 5.
        marker.labelStyle = {1 + i % 3, 11, 0, kYellow, i & 1, i >> 1 & 1, i < 4, i % 4 == 3, "MS UI Gothic", i, 0, 0};
        add(marker, {LONG(90 + 118 * i), 350});
    }
    for (uint32_t type = 1; type <= 8; ++type) {
        const LONG x = 135 * type - 110;
        const std::string id = std::to_string(type);
        for (const auto& [width, y] : {std::pair(1u, 430), {5u, 490}}) {
            // Lines are drawn for types 1 to 7 only, while fills go on to 8. The outlines of the
            // areas therefore take type % 8, which gives the eighth area an outline of type 0.
            if (type < 8)
                AddPolyline(map, "L", "line" + id + std::to_string(width),
                            Path({{x, y}, {x + 50, y + 40}, {x + 110, y + 10}}), {type, width, kBlue});
        }
        for (const auto& [useBack, y] : {std::pair(0u, 570), {1u, 665}}) {
            AddPolygon(map, "L", "area" + id + std::to_string(useBack),
                       Path({{x, y}, {x + 110, y + 10}, {x + 90, y + 80}, {x + 10, y + 70}}),
                       {type, RGB(0, 110, 0), kYellow, useBack}, {type % 8, 2, 0});
        }
    }

    const Picture sheet = host->Draw();
    sheet.Save("sheet");
    for (int row = 0; row < 6; ++row) {
        std::vector<Picture> icons;
        // Shape 22 stands for the glyph from the font, which has its own column at x = 1050. The
        // cells are cut 44 pixels wide from a grid of 46, so no cell takes in part of its
        // neighbour.
        for (int shape = 0; shape <= 22; ++shape) {
            SCOPED_TRACE(testing::Message() << "row " << row << ", shape " << shape);
            const Picture& icon =
                icons.emplace_back(sheet.Crop(Around({shape < 22 ? 30 + 46 * shape : 1050, 30 + 46 * row}, 22)));
            EXPECT_GT(icon.Count(kInk), 0);
            // Only the large drawn shapes are checked for halo and shade, and in both directions:
            // the colour has to be there when the flag is set and absent when it is not. Small
            // icons and glyphs need only show some ink.
            if (row < 4 && shape < 22) {
                EXPECT_EQ(icon.Count(kWhite) > 0, row % 2 == 1) << "the halo";
                EXPECT_EQ(icon.Count(kSilver) > 0, row >= 2) << "the shade";
                if (row >= 2) {
                    EXPECT_TRUE(FallsToTheLowerRight(icon.Bounds(kSilver), icon.Bounds(kInk)));
                }
            }
            // Row 0 has neither halo nor shade, so the middle of the cell, at (22, 22), is either
            // bare ground or ink.
            if (row == 0 && shape < 16) {
                EXPECT_EQ(icon.At(22, 22), shape < 8 ? kGround : kInk) << "hollow, and then the same filled";
            }
        }
        ExpectAllDifferent(icons, "shapes");
    }
    // Both probes are off the centre of their cells. The first is 13 pixels straight above the
    // centre of shape 12, where only a tip pointing up reaches; the second is 10 right and 9 above
    // the centre of shape 13, within a broad upper edge.
    EXPECT_EQ(std::pair(sheet.At(30 + 46 * 12, 17), sheet.At(30 + 46 * 13 + 10, 21)), std::pair(kInk, kInk))
        << "one triangle points up and the other down";
    // The file is 24 by 16 pixels with its left half red, and the other half is keyed out, so
    // exactly 12 * 16 = 192 red pixels remain.
    EXPECT_EQ(sheet.Count(kRed, Around({1095, 30}, 22)), 12 * 16) << "the image";
    EXPECT_GT(sheet.Count(kRed, Around({1095, 76}, 22)), 4 * 17) << "the cross in its frame";
    // A null list selects everything. The backdrop is taken out again by its id, since otherwise
    // the highlight would cover the whole sheet.
    LMR_SelectObjects(map, nullptr, 0);
    const char* const backdrop = "0";
    LMR_DeselectObjects(map, &backdrop, 1);
    host->Draw().Save("selected");
    LMR_DeselectObjects(map, nullptr, 0);
    // Deselecting has to bring back the very same pixels, so the highlight may leave nothing
    // behind.
    EXPECT_TRUE(host->Draw() == sheet);
    EXPECT_EQ(TakeLog(), "");
}

TEST_F(ObjectTest, EveryFieldOfALabelOrAGlyphShows)
{
    // Icon and text have colours of their own, red and blue, so the checks on the label can count
    // blue without picking up the glyph.
    const LMR_MarkerInfo plain = [&] {
        LMR_MarkerInfo marker = MakeMarker("m", host->PositionAt({100, 100}), "Text");
        marker.iconStyle = {LMR_ICON_FONT, 30, kRed, 0xFEFEFE, 0, 0, 0, "IPAGothic", 'A', ""};
        marker.labelStyle.fontSize = 30;
        marker.labelStyle.textColour = kBlue;
        return marker;
    }();
    // The triangle covers all points whose x and y add up to less than 900, and so the label's
    // surroundings. Without it the white of the empty map would be taken for a halo.
    AddPolygon(map, "L", "ground", Path({{0, 0}, {900, 0}, {0, 900}}));
    // The first entry changes nothing and gives the picture of the plain marker. Each of the
    // others alters one field, so two equal pictures at the end mean that a field had no effect.
    const std::function<void(LMR_MarkerInfo&)> changes[] = {
        [](auto&) {},
        [](auto& m) { m.labelStyle.halo = 1; },
        [](auto& m) { m.labelStyle.shade = 1; },
        [](auto& m) { m.labelStyle.type = LMR_LABEL_TEXT; },
        [](auto& m) { m.labelStyle.type = LMR_LABEL_ROUND_RECTANGLE; },
        [](auto& m) { m.labelStyle.bold = 1; },
        [](auto& m) { m.labelStyle.italic = 1; },
        [](auto& m) { m.labelStyle.fontSize = 31; },
        [](auto& m) { SetText(m.labelStyle.fontName, "IPAGothic"); },
        [](auto& m) { SetText(m.text, "Taxi"); },
        [](auto& m) { m.iconStyle.halo = 1; },
        [](auto& m) { m.iconStyle.shade = 1; },
        [](auto& m) { m.iconStyle.glyph = 'B'; },
        [](auto& m) { SetText(m.iconStyle.fontName, "MS UI Gothic"); },
    };
    std::vector<Picture> pictures;
    for (const auto& change : changes) {
        // Each change starts from a fresh copy of the plain marker, so changes do not add up. The
        // id stays "m", so the new marker takes the place of the last one.
        LMR_MarkerInfo marker = plain;
        change(marker);
        LMR_AddMarker(map, "L", &marker);
        const Picture& picture = pictures.emplace_back(host->Draw());
        const RECT label = LabelRect("m");
        EXPECT_GT(picture.Count(kBlue, label), 100) << &change - changes;
        // The three colours stand for the three parts of a label: yellow for the box, which a
        // text-only label lacks, white for the halo and silver for the shade. Checking all of them
        // each time also catches a part that shows without having been asked for.
        EXPECT_EQ(std::tuple(picture.Count(kYellow, label) > 0, picture.Count(kWhite, label) > 0,
                             picture.Count(kSilver, label) > 0),
                  std::tuple(marker.labelStyle.type != LMR_LABEL_TEXT, marker.labelStyle.halo == 1,
                             marker.labelStyle.shade == 1))
            << &change - changes;
        if (marker.labelStyle.shade) {
            const Picture text = picture.Crop(label);
            EXPECT_TRUE(FallsToTheLowerRight(text.Bounds(kSilver), text.Bounds(kBlue))) << &change - changes;
        }
    }
    ExpectAllDifferent(pictures, "markers");
}

TEST_F(ObjectTest, EachLineTypeHasItsLook)
{
    // Adding under the same id replaces the last line, so each picture holds one line only, 6
    // pixels wide and drawn over white.
    const auto draw = [&](uint32_t type) {
        AddPolyline(map, "L", "line", Path({{20, 100}, {620, 100}}), {type, 6, kBlue});
        return host->Draw();
    };
    // The pixels after which the pattern repeats.
    const auto periodOf = [](const Picture& picture) {
        int period = 1;
        // Compares a strip 200 pixels wide with the same strip moved to the right, by one pixel
        // more each time. The search gives up at 100, which keeps the moved strip short of the
        // line's end at x = 620.
        while (period < 100 && picture.Crop({100, 90, 300, 110}) != picture.Crop({100 + period, 90, 300 + period, 110}))
            ++period;
        return period;
    };
    // The periods are given in line widths and scale with them: a dashed line repeats after 4
    // widths, which is 24 pixels at a width of 6.
    for (const auto& [type, widths] :
         {std::pair(LMR_LINE_DASH, 4), {LMR_LINE_DOT, 2}, {LMR_LINE_DASH_DOT, 6}, {LMR_LINE_DASH_DOT_DOT, 8}})
        EXPECT_EQ(periodOf(draw(type)), widths * 6) << type;

    // The line fills 6 rows around y = 100. The two barb areas lie above and below it at its right
    // end, so blue found there belongs to an arrowhead.
    const RECT middle = {100, 90, 200, 110}, upperBarb = {600, 80, 620, 94}, lowerBarb = {600, 106, 620, 120};
    EXPECT_EQ(draw(LMR_LINE_NONE).Count(kWhite), 640 * 480);
    // Blue has no red and white has 255, so a half transparent line leaves a red part of about
    // 127.
    EXPECT_NEAR(GetRValue(draw(LMR_LINE_TRANSLUCENT).At(150, 100)), 127, 1);
    // The arrow has to be drawn last, because the checks on the selection further down use the
    // line that is on the map by then.
    const Picture solid = draw(LMR_LINE_SOLID), arrow = draw(LMR_LINE_ARROW);
    EXPECT_EQ(std::pair(solid.Count(kBlue, middle), solid.Count(kBlue, upperBarb)), std::pair(100 * 6, 0));
    EXPECT_GT(std::min(arrow.Count(kBlue, upperBarb), arrow.Count(kBlue, lowerBarb)), 50);

    LMR_SelectObjects(map, nullptr, 0);
    const Picture selected = host->Draw();
    // The highlight is combined with the picture by exclusive or: blue (0, 0, 255) turns into (0,
    // 191, 64). The white beside the line changes as well, over at least two rows along its
    // length.
    EXPECT_EQ(selected.Count(kBlue ^ kHighlight, middle), 100 * 6);
    EXPECT_GE(selected.Count(kWhite ^ kHighlight, middle), 100 * 2) << "wider than the line";
    EXPECT_GT(selected.Count(kBlue ^ kHighlight, upperBarb), 50);
}

TEST_F(ObjectTest, EachFillTypeHasItsLook)
{
    // This square lies well inside the area, clear of its red outline, and holds 32 * 32 = 1024
    // pixels.
    const RECT inside = Around({100, 100}, 16);
    // What lies below shows through a fill that leaves it free.
    LMR_AddLayer(map, "G", "", 1, 1, 1, 1);
    // The layer was added at position 1, below "L", so its silver is visible only where the fill
    // on top leaves pixels free.
    AddPolygon(map, "G", "ground", Path({{0, 0}, {900, 0}, {0, 900}}), {LMR_FILL_SOLID, kSilver, 0, 0});
    const auto draw = [&](uint32_t type, uint32_t useBackColour = 0) {
        AddPolygon(map, "L", "area", Path({{10, 10}, {200, 10}, {200, 200}, {10, 200}}),
                   {type, kBlue, kYellow, useBackColour}, {LMR_LINE_SOLID, 3, kRed});
        return host->Draw();
    };
    // The directions in which unbroken lines run.
    const auto linesOf = [](const Picture& picture) {
        // A red part below 128 picks out the blue of the hatch, since silver has 192 and yellow
        // 255.
        const auto isInk = [&](int x, int y) { return GetRValue(picture.At(x, y)) < 128; };
        std::string found;
        for (const auto& [sign, dx, dy] : {std::tuple('-', 1, 0), {'|', 0, 1}, {'/', 1, -1}, {'\\', 1, 1}}) {
            // Tries 64 starting points in a block of 8 by 8, which is enough for a hatch that
            // repeats every 8 pixels. A run of 16 pixels counts as a line; crossing lines of
            // another direction break off sooner. The search for a direction ends with its first
            // full run.
            for (int start = 0; start < 64 && !found.ends_with(sign); ++start) {
                int length = 0;
                while (length < 16 && isInk(100 + start % 8 + length * dx, 100 + start / 8 + length * dy))
                    ++length;
                // Appends the sign once or not at all. The order of the directions fixes the order
                // of the signs, so a cross gives "-|" and never "|-".
                found.append(length == 16, sign);
            }
        }
        return found;
    };
    const std::pair<uint32_t, const char*> hatches[] = {
        {LMR_FILL_RISING_DIAGONAL, "/"},   {LMR_FILL_CROSS, "-|"},     {LMR_FILL_DIAGONAL_CROSS, "/\\"},
        {LMR_FILL_FALLING_DIAGONAL, "\\"}, {LMR_FILL_HORIZONTAL, "-"}, {LMR_FILL_VERTICAL, "|"},
    };
    for (const auto& [type, lines] : hatches) {
        EXPECT_EQ(linesOf(draw(type)), lines);
        // The same hatch is drawn twice. Without a back colour the silver ground has to show in
        // its gaps, and with one the yellow has to.
        EXPECT_GT(std::min(draw(type).Count(kSilver, inside), draw(type, 1).Count(kYellow, inside)), 200) << lines;
    }
    EXPECT_EQ(draw(LMR_FILL_SOLID).Count(kBlue, inside), 32 * 32);
    // Blue adds no red, so half of the ground's 192 is left, which is 96.
    EXPECT_NEAR(GetRValue(draw(LMR_FILL_TRANSLUCENT).At(100, 100)), 192 / 2, 1);
    const Picture hollow = draw(LMR_FILL_NONE);
    EXPECT_EQ(std::pair(hollow.At(100, 100), hollow.At(10, 100)), std::pair(kSilver, kRed));
}

TEST_F(ObjectTest, MarkersLookTheSameAloneAndInACrowd)
{
    AddPolygon(map, "L", "ground", Path({{0, 0}, {900, 0}, {0, 900}}), {LMR_FILL_CROSS, kBlue, 0, 0});
    // Two markers stand at opposite corners, so their icons and labels run over the edge of the
    // window. The next two are close enough for the label of the first to reach under the icon of
    // the second.
    AddMarker("edge1", {0, 2}, "cut");
    AddMarker("edge2", {639, 479}, "cut");
    AddMarker("pair1", {100, 100}, "below");
    AddMarker("pair2", {125, 103}, "above");
    const Picture alone = host->Draw();
    EXPECT_EQ(std::pair(alone.At(0, 0), alone.At(639, 479)), std::pair(kRed, kRed));
    // The default icon fills 14 by 14 pixels of its 16 by 16 rectangle. If the label of "pair1"
    // were drawn on top, it would take some of this red away.
    EXPECT_EQ(alone.Count(kRed, Around({125, 103}, 8)), 14 * 14) << "a later icon covers an earlier label";

    // The crowd stands in a grid of 20 by 25, from (300, 200) to (395, 296). That keeps it out of
    // the strips above y = 180 and below y = 320, where the first four markers are and not one
    // pixel may change.
    for (int i = 0; i < 500; ++i)
        AddMarker("crowd" + std::to_string(i), {300 + i % 20 * 5, 200 + i / 20 * 4}, "text");
    const Picture crowded = host->Draw();
    for (const RECT& area : {RECT{0, 0, 640, 180}, {0, 320, 640, 480}})
        EXPECT_TRUE(crowded.Crop(area) == alone.Crop(area));
    EXPECT_EQ(crowded.At(300, 200), kRed);
}

TEST_F(ObjectTest, GivesBackWhatItWasGivenInTheHostsDatum)
{
    LMR_SetDatum(map, LMR_DATUM_TOKYO);
    LMR_MarkerInfo given = {}, got;
    SetText(given.markerId, "Station");
    given.iconStyle = {LMR_ICON_FONT, 2, 3, 4, 5, 6, 7, "Wingdings", 0xF020, "path"};
    given.labelStyle = {LMR_LABEL_TEXT, 9, 3, 4, 5, 6, 7, 8, "font", LMR_POSITION_TOP_LEFT, -1.5, 2.5};
    given.lon = 139.7;
    given.lat = 35.7;
    // Fills the whole field and leaves no terminating null. What comes back has to be cut to 255
    // characters and terminated.
    std::memset(given.text, 'x', sizeof given.text);
    ASSERT_EQ(LMR_AddMarker(map, "L", &given), 1);

    // Filled with ones, so that a field the library does not write cannot pass for a zero it
    // should have returned.
    std::memset(&got, 1, sizeof got);
    // The id is found whatever its case, and next to an id the layer is not looked at: there is no
    // layer "ignored".
    ASSERT_EQ(LMR_GetMarkers(map, "STATION", "ignored", &got, 1), 1);
    EXPECT_NEAR(got.lat, 35.7, 1e-8);
    EXPECT_EQ(got.text, std::string(255, 'x'));
    // Compares raw bytes, which include the rest of each string field after its end. These are
    // zero in the marker given, so they have to come back as zero too.
    EXPECT_EQ(std::memcmp(&got.iconStyle, &given.iconStyle, offsetof(LMR_IconStyle, imagePath) + 256), 0);
    EXPECT_EQ(std::memcmp(&got.labelStyle, &given.labelStyle, offsetof(LMR_LabelStyle, position) + 4), 0);
    EXPECT_EQ(std::tuple(got.mask, got.labelStyle.offsetX, got.labelStyle.offsetY), std::tuple(0u, -1.5, 2.5));

    ASSERT_EQ(AddPolygon(map, "L", "station", {139.7, 35.7, 140, 36, 141, 35}, {LMR_FILL_CROSS, 1, 255, 1}), 1);
    EXPECT_EQ(LMR_GetMarkers(map, nullptr, nullptr, nullptr, 0), 0) << "the polygon took the id";
    LMR_SetDatum(map, LMR_DATUM_ITRF);
    LMR_PolygonInfo polygon;
    // The polygon is there but the buffer has room for none, which gives -1 and not a count of 0.
    EXPECT_EQ(LMR_GetPolygons(map, nullptr, "L", &polygon, 0), -1);
    ASSERT_EQ(LMR_GetPolygons(map, nullptr, "L", &polygon, 1), 1);
    EXPECT_EQ(std::tuple(polygon.pointCount, polygon.fillStyle.backColour, polygon.fillStyle.useBackColour),
              std::tuple(3, 255u, 1u));
    // The point was given as 35.7 in the Tokyo datum and is read in ITRF, which moves it north by
    // about 0.003235 degrees.
    EXPECT_NEAR(polygon.points->lat, 35.703235, 1e-6);
    // The points are a linked list and the new one goes to its end, so after three points it is
    // the fourth node.
    LMR_AddPolygonPoint(&polygon, 1, 2);
    EXPECT_EQ(polygon.points->next->next->next->lat, 2);
    LMR_ClearPolygonPoint(&polygon);
    EXPECT_TRUE(!polygon.points && polygon.pointCount == 0);

    // A set converts as an add does.
    AddMarker("m", {9, 9});
    AddPolyline(map, "L", "line", {1, 1, 2, 2}, {LMR_LINE_DOT, 4, kRed});
    LMR_SetDatum(map, LMR_DATUM_TOKYO);
    LMR_MarkerInfo moved = MakeMarker("m", {139.7, 35.7});
    moved.mask = LMR_MARKER_POSITION;
    // The mask names the points alone, so the empty line style in this entry must not replace the
    // dotted red one from above.
    LMR_PolylineInfo line = {LMR_POLYLINE_POINTS, "line", nullptr, 0, {}};
    for (const double lon : {141.0, 140.0, 139.7})
        EXPECT_EQ(LMR_AddPolylinePoint(&line, lon, 35.7), 1);
    EXPECT_EQ(LMR_SetMarkers(map, &moved, 1) + LMR_SetPolylines(map, &line, 1) + LMR_ClearPolylinePoint(&line), 3);

    LMR_SetDatum(map, LMR_DATUM_ITRF);
    ASSERT_EQ(LMR_GetMarkers(map, "m", nullptr, &got, 1) + LMR_GetPolylines(map, "", "", &line, 1), 2);
    ASSERT_EQ(std::tuple(line.polylineId + ""s, line.pointCount, line.lineStyle.type, line.lineStyle.width,
                         line.lineStyle.colour),
              std::tuple("line"s, 3, LMR_LINE_DOT, 4u, kRed));
    // The marker and the last point of the line were given the same position, so both have to come
    // out the same after the conversion.
    for (const auto& [lon, lat] :
         {std::pair(got.lon, got.lat), {line.points->next->next->lon, line.points->next->next->lat}}) {
        EXPECT_NEAR(lon, 139.696771, 1e-6);
        EXPECT_NEAR(lat, 35.703235, 1e-6);
    }
    LMR_ClearPolylinePoint(&line);
}

TEST_F(ObjectTest, RefusesABadObjectAndKeepsTheOneWithItsId)
{
    AddMarker("a", {100, 100});
    // A copy of all that the map holds. Comparing with it at the end shows that no refused call
    // has left anything behind, not even the text "changed" from the valid first entry.
    const std::string before = Workspace();
    const std::pair<std::function<void(LMR_MarkerInfo&)>, const char*> cases[] = {
        {[](auto& m) { m.lon = NAN; }, "lon is out of range."},
        {[](auto& m) { m.lat = 90.5; }, "lat is out of range."},
        {[](auto& m) { m.iconStyle.type = 4; }, "iconType is invalid."},
        {[](auto& m) { m.iconStyle.size = 99999; }, "icon size is invalid."},
        {[](auto& m) { m.iconStyle.size = -5; }, "icon size is invalid."},
    };
    for (const auto& [spoil, logged] : cases) {
        LMR_MarkerInfo entries[] = {MakeMarker("a", {1, 1}, "changed"), MakeMarker("a", {2, 2})};
        // Sets the four lowest bits of the mask, so the spoiled field counts whichever part of the
        // marker it belongs to. The first entry is valid and still must not be applied, because
        // the second one is refused.
        entries[0].mask = entries[1].mask = 15;
        spoil(entries[1]);
        EXPECT_EQ(LMR_AddMarker(map, "L", &entries[1]), 0);
        EXPECT_THAT(TakeLog(), HasSubstr(logged));
        EXPECT_EQ(LMR_SetMarkers(map, entries, 2), 0);
        EXPECT_THAT(TakeLog(), HasSubstr(logged));
        entries[1].mask = LMR_MARKER_TEXT;
        EXPECT_EQ(LMR_SetMarkers(map, &entries[1], 1), 1) << "what the mask does not name is not checked";
    }
    // Layer ids are looked up with regard to case, unlike object ids, so "l" does not find "L".
    EXPECT_EQ(AddMarker("a", {1, 1}, "", "l"), 0);
    EXPECT_THAT(TakeLog(), HasSubstr("[BRV::Map::Map::AddMarker] layer is not found."));
    EXPECT_EQ(AddPolyline(map, "L", "a", {1, 1}), 0);
    EXPECT_THAT(TakeLog(), HasSubstr("[BRV::Map::Map::AddPolyline] point size is small."));
    // Two points are too few for a polygon, as one is for a line. The id belongs to the marker,
    // which a refused add must not remove.
    EXPECT_EQ(AddPolygon(map, "L", "a", {1, 1, 2, 100}), 0);
    EXPECT_EQ(Workspace(), before);
}

TEST_F(ObjectTest, SetsOnlyWhatTheMaskNamesAndAllOrNothing)
{
    AddMarker("m", {100, 100}, "short");
    AddPolyline(map, "L", "line", Path({{10, 200}, {300, 200}}));
    AddPolygon(map, "L", "area", Path({{400, 300}, {500, 300}, {500, 400}}));
    const char* const id = "m";
    LMR_SelectObjects(map, &id, 1);

    const LONG shortEdge = LabelRect("m").right;
    // "M" finds the marker "m". Each entry names one part in its mask, and the unknown id is
    // passed over without making the call fail.
    LMR_MarkerInfo markers[] = {MakeMarker("M", {}, "a much longer text", kBlue),
                                MakeMarker("m", host->PositionAt({100, 50})), MakeMarker("unknown", {})};
    markers[0].mask = LMR_MARKER_TEXT;
    markers[1].mask = markers[2].mask = LMR_MARKER_POSITION;
    EXPECT_EQ(LMR_SetMarkers(map, markers, 3), 1);
    EXPECT_GT(LabelRect("m").right, shortEdge);

    // A move waits for the rest of the call: an icon that is refused after it leaves the marker where it was, and a
    // new icon after it keeps the move.
    LMR_MarkerInfo later[] = {MakeMarker("m", host->PositionAt({300, 300})), MakeMarker("m", {})};
    later[0].mask = LMR_MARKER_POSITION;
    later[1].mask = LMR_MARKER_ICON_STYLE;
    later[1].iconStyle.size = 99999;
    EXPECT_EQ(LMR_SetMarkers(map, later, 2), 0);
    EXPECT_EQ(std::pair(HitTest(100, 50), HitTest(300, 300)), std::pair("m"s, ""s));
    later[1].iconStyle.size = markers[1].iconStyle.size;
    EXPECT_EQ(LMR_SetMarkers(map, later, 2), 1);
    EXPECT_EQ(std::pair(HitTest(100, 50), HitTest(300, 300)), std::pair(""s, "m"s));
    // Brings the marker back to (100, 50), where the checks below expect it.
    EXPECT_EQ(LMR_SetMarkers(map, &markers[1], 1), 1);

    // The second node has a latitude of 95, which is out of range. The red style in the first
    // entry is valid but must be held back with it, so the line stays blue.
    LMR_PointNode bad[] = {{&bad[1], 1, 1}, {nullptr, 1, 95}};
    LMR_PolylineInfo lines[] = {{LMR_POLYLINE_LINE_STYLE, "line", nullptr, 0, {LMR_LINE_SOLID, 3, kRed}},
                                {LMR_POLYLINE_POINTS, "line", bad, 2, {}}};
    EXPECT_EQ(LMR_SetPolylines(map, lines, 2), 0);
    EXPECT_EQ(host->Draw().At(50, 200), kBlue);
    bad[1].lon = 999;
    // With an empty mask the points are not looked at, so the bad list no longer stops the call
    // and the red style takes effect.
    lines[1].mask = 0;
    EXPECT_EQ(LMR_SetPolylines(map, lines, 2), 1);
    const LMR_PolygonInfo area = {LMR_POLYGON_FILL_STYLE, "area", nullptr, 0, {}, {LMR_FILL_SOLID, kYellow, 0, 0}};
    EXPECT_EQ(LMR_SetPolygons(map, &area, 1), 1);

    const Picture picture = host->Draw();
    EXPECT_EQ(picture.At(100, 50), kRed ^ kHighlight) << "moved, and still red and selected";
    EXPECT_EQ(picture.At(50, 200), kRed);
    EXPECT_EQ(picture.At(480, 320), kYellow);

    LMR_DeselectObjects(map, nullptr, 0);
    // Size and label position both change, but the mask names the icon only. A size of 24 reaches
    // 16 pixels from the marker's point, so a label that stays on the right begins at 100 + 16 =
    // 116.
    markers[0].mask = LMR_MARKER_ICON_STYLE;
    markers[0].iconStyle.size = 24;
    markers[0].labelStyle.position = LMR_POSITION_BOTTOM_CENTER;
    EXPECT_EQ(LMR_SetMarkers(map, markers, 1), 1);
    EXPECT_EQ(std::pair(host->Draw().At(88, 50), LabelRect("m").left), std::pair(kBlue, 116L));
    // Now the other way round: the label goes below the icon, and the size of 6 is ignored. The
    // label's top is therefore still 16 pixels under the point, at 50 + 16 = 66.
    markers[0].mask = LMR_MARKER_LABEL_STYLE;
    markers[0].iconStyle.size = 6;
    EXPECT_EQ(LMR_SetMarkers(map, markers, 1), 1);
    EXPECT_EQ(std::pair(host->Draw().At(100, 67), LabelRect("m").top), std::pair(kYellow, 66L));

    // The fill is left out of the mask, so the yellow set earlier has to move along with the new
    // points.
    LMR_PolygonInfo moved = {
        LMR_POLYGON_POINTS | LMR_POLYGON_LINE_STYLE, "area", nullptr, 0, {LMR_LINE_SOLID, 5, kRed}, {}};
    LMR_AddPolygonPoints(&moved, Path({{100, 300}, {200, 300}, {200, 400}}).data(), 6);
    EXPECT_EQ(LMR_SetPolygons(map, &moved, 1) + LMR_ClearPolygonPoint(&moved), 2);
    const Picture last = host->Draw();
    EXPECT_EQ(std::tuple(last.At(480, 320), last.At(180, 320), last.At(150, 300)), std::tuple(kWhite, kYellow, kRed));
}

TEST_F(ObjectTest, StoresButPassesOverWhatCannotBeDrawn)
{
    // With smart labels on, the odd labels also go through the search for free room, where a bad
    // number could upset the placing of the others.
    LMR_SetSmartLabel(map, 1);
    LMR_MarkerInfo odd = MakeMarker("pole", {139, 89}, "pole");
    EXPECT_EQ(LMR_AddMarker(map, "L", &odd), 1);
    EXPECT_EQ(AddPolygon(map, "L", "cap", {100, 0, 170, 0, 139, -90}), 1);
    // Zero, a large size and the two values around the limit of a signed 32-bit number. Each is
    // used as a font size and as a line width, together with a label offset that is not a number
    // or, for size 0, is far too large.
    for (const uint32_t size : {0u, 99999u, 0x7FFFFFFFu, 0x80000000u}) {
        odd = MakeMarker("odd" + std::to_string(size), host->PositionAt({500, 400}), "text");
        odd.iconStyle.size = 0;
        odd.labelStyle.fontSize = size;
        odd.labelStyle.offsetX = size ? NAN : 1e300;
        EXPECT_EQ(LMR_AddMarker(map, "L", &odd), 1);
        EXPECT_EQ(AddPolyline(map, "L", "wide" + std::to_string(size), Path({{9, 1500}, {600, 1600}}),
                              {LMR_LINE_DASH, size, 0}),
                  1);
    }
    AddMarker("good", {100, 100}, "label");
    LMR_SelectObjects(map, nullptr, 0);
    // Drawn once with everything selected, so the highlight also has to cope with these objects.
    EXPECT_EQ(LMR_DrawMap(map), 1);
    LMR_DeselectObjects(map, nullptr, 0);
    // An object that cannot be drawn must not hold up the ones after it: the icon is red, its
    // label can be hit and nothing is logged.
    EXPECT_EQ(host->Draw().At(100, 100), kRed);
    EXPECT_EQ(HitTest(120, 100), "good");
    EXPECT_EQ(TakeLog(), "");
}

TEST_F(ObjectTest, StacksAndSwitchesLayers)
{
    EXPECT_EQ(LMR_AddLayer(map, "T", "", 0, 1, 0, 1), 1);
    // All five calls are refused. The id "T" is taken, and for a new layer "t" counts as taken
    // too, though it does not find "T" in a later call. With two layers, a new one can go no
    // deeper than position 2 and an existing one no deeper than 1.
    EXPECT_EQ(LMR_AddLayer(map, "T", "", 0, 1, 1, 1) + LMR_AddLayer(map, "t", "", 0, 1, 1, 1) +
                  LMR_AddLayer(map, "X", "", 3, 1, 1, 1) + LMR_SetLayerZOrder(map, "T", 2) +
                  LMR_SetLayerVisible(map, "t", 0),
              0);
    AddMarker("low", {100, 100}, "label");
    AddPolygon(map, "T", "high", Path({{50, 50}, {105, 50}, {105, 150}, {50, 150}}), {LMR_FILL_SOLID, kBlue, 0, 0});
    const auto top = [&] { return std::pair(host->Draw().At(100, 100), HitTest(100, 100)); };
    EXPECT_EQ(top(), std::pair(kBlue, "high"s));
    // Position 0 is the top, so this puts "T" below "L". Drawing and hit testing have to agree on
    // the order.
    LMR_SetLayerZOrder(map, "T", 1);
    EXPECT_EQ(top(), std::pair(kRed, "low"s));
    EXPECT_EQ(LayerOrder(), "LT");

    // This point is on the marker's label and right of the polygon, which ends at x = 105. Once
    // labels are switched off, it has to hit nothing.
    EXPECT_EQ(HitTest(120, 100), "low");
    LMR_SetLayerShowLabel(map, "L", 0);
    EXPECT_EQ(std::pair(host->Draw().Count(kYellow), HitTest(120, 100)), std::pair(0, ""s));
    // Selecting everything passes over "high", whose layer was added with one of its flags at 0.
    // Further down the polygon is selected by name all the same.
    LMR_SelectObjects(map, nullptr, 0);
    EXPECT_EQ(Selection(), "low ");
    LMR_SetLayerVisible(map, "L", 0);
    EXPECT_EQ(top(), std::pair(kBlue, "high"s));

    const char* const ids[] = {"HIGH", "unknown"};
    LMR_SelectObjects(map, ids, 2);
    LMR_SetLayerSelectable(map, "L", 9);
    EXPECT_EQ(Selection(), "high ");
    LMR_LayerInfo info[2];
    // Two layers do not fit into a buffer for one, which gives -1. The 9 given as a flag comes
    // back as it was and is not turned into 1.
    EXPECT_EQ(LMR_GetLayerInfo(map, info, 1), -1);
    EXPECT_TRUE(LMR_GetLayerInfo(map, info, 2) == 2 && info[0].selectable == 9 && info[1].zOrder == 1);

    // Removing the layer takes its polygon and the selection of it along. As "L" is hidden, the
    // map is white again.
    LMR_RemoveLayer(map, "T");
    EXPECT_EQ(std::tuple(LayerOrder(), Selection(), top().first), std::tuple("L"s, ""s, kWhite));
}

TEST_F(ObjectTest, RemovesByIdByLayerOrAll)
{
    const auto layerList = [&](const char* layerId) {
        LMR_MarkerInfo found[8];
        std::string ids;
        for (int i = 0, count = LMR_GetMarkers(map, "", layerId, found, std::size(found)); i < count; ++i)
            ids += found[i].markerId + " "s;
        return ids;
    };
    LMR_AddLayer(map, "T", "", 0, 1, 1, 1);
    for (const char* id : {"d", "B", "a", "c"})
        AddMarker(id, {9, 9}, "", *id == 'c' ? "T" : "L");
    // Objects come back sorted by id without regard to case, and not in the order in which they
    // were added.
    EXPECT_EQ(layerList("L"), "a B d ");
    LMR_SelectObjects(map, nullptr, 0);
    const char* const ids[] = {"A", "unknown"};
    // A list with a count of 0 removes nothing; only a null list means everything.
    LMR_RemoveObjects(map, ids, 0);
    EXPECT_EQ(Selection(), "a B c d ");
    LMR_RemoveObjects(map, ids, 2);
    LMR_ClearObject(map, "T");
    EXPECT_EQ(Selection(), "B d ");

    // Added at the end, in the middle, then taken from the end and from the middle.
    for (const char* id : {"e", "C"})
        AddMarker(id, {9, 9}, "", "L");
    EXPECT_EQ(layerList("L"), "B C d e ");
    const char* const more[] = {"E", "c"};
    LMR_RemoveObjects(map, more, 1);
    EXPECT_EQ(layerList("L"), "B C d ");
    LMR_RemoveObjects(map, more + 1, 1);
    // All markers stand on the same pixel. The hit goes to the one on top, which is the last by
    // id.
    EXPECT_EQ(std::pair(layerList("L"), HitTest(9, 9)), std::pair("B d "s, "d"s));
    LMR_RemoveObjects(map, nullptr, 0);
    // Removing all objects leaves the layers in place.
    EXPECT_EQ(std::pair(LMR_GetMarkers(map, "", "", nullptr, 0), LayerOrder()), std::pair(0, "TL"s));
}

TEST_F(ObjectTest, HitsWithinTheToleranceOfEachKind)
{
    AddMarker("marker", {100, 100});
    AddMarker("outside", {-2, 50});
    AddPolyline(map, "L", "thin", Path({{50, 100}, {300, 100}}), {LMR_LINE_DOT, 0, 0});
    AddPolyline(map, "L", "thick", Path({{50, 200}, {300, 200}}), {LMR_LINE_SOLID, 10, 0});
    AddPolyline(map, "L", "unseen", Path({{50, 250}, {300, 250}}), {LMR_LINE_NONE, 10, 0});
    AddPolygon(map, "L", "hollow", Path({{400, 50}, {500, 50}, {500, 150}, {400, 150}}), {});
    AddPolygon(map, "L", "star", Path({{450, 200}, {510, 380}, {355, 270}, {545, 270}, {390, 380}}));
    // The icon takes pixels 92 to 107, and at 108 the thin line below it is hit. A line of width 0
    // is hit up to 2 pixels away and one of width 10 up to 6. The marker at (-2, 50) is not hit,
    // though its icon reaches into the window. A polygon without a fill is hit inside, but the
    // middle of the star, which its outline goes round twice, is not. The last case must not
    // overflow.
    const std::tuple<int, int, const char*> cases[] = {
        {92, 92, "marker"},   {107, 100, "marker"}, {108, 100, "thin"}, {2, 50, ""},         {200, 102, "thin"},
        {200, 103, ""},       {200, 206, "thick"},  {200, 207, ""},     {306, 200, "thick"}, {200, 250, ""},
        {450, 100, "hollow"}, {398, 100, "hollow"}, {450, 240, "star"}, {450, 300, ""},      {INT_MAX, INT_MIN, ""},
    };
    for (const auto& [x, y, id] : cases)
        EXPECT_EQ(HitTest(x, y), id) << x << ',' << y;

    // The id "marker" needs 7 bytes with its null. With 6 the call fails and leaves the buffer as
    // it was, and with 7 it succeeds.
    char buffer[7] = "stays";
    EXPECT_EQ(LMR_HitTest(map, 100, 100, 0, buffer, 6), 0);
    EXPECT_STREQ(buffer, "stays");
    EXPECT_EQ(LMR_HitTest(map, 140, 130, 1, buffer, 7), 1) << "on the screen";
}

TEST_F(ObjectTest, PlacesLabelsAndWorksOutTheOffsetOfADraggedOne)
{
    for (uint32_t position = 0; position < 9; ++position) {
        LMR_MarkerInfo marker = MakeMarker("m", host->PositionAt({300, 200}), "label");
        marker.labelStyle.position = position;
        LMR_AddMarker(map, "L", &marker);
        EXPECT_EQ(IconRect("m"), (RECT{292, 192, 308, 208}));
        RECT label = LabelRect("m");
        // The positions form a grid of three by three: position % 3 is the column, from left to
        // right, and position / 3 the row, from top to bottom. The 8 is half the icon. Position 5
        // gives column 2 and row 1, so the label starts 8 pixels right of the point and is centred
        // on it vertically.
        const LONG across[] = {label.right + 8, (label.left + label.right) / 2, label.left - 8};
        const LONG down[] = {label.bottom + 8, (label.top + label.bottom) / 2, label.top - 8};
        EXPECT_EQ(std::pair(across[position % 3], down[position / 3]), std::pair(300L, 200L)) << position;

        // Turns a drag of 13 pixels right and 7 up into the offset that a marker stores. Added
        // again with that offset, the label has to be moved by exactly as much.
        ASSERT_EQ(LMR_CalcLabelOffset(map, "m", 13, -7, &marker.labelStyle.offsetX, &marker.labelStyle.offsetY), 1);
        LMR_AddMarker(map, "L", &marker);
        OffsetRect(&label, 13, -7);
        EXPECT_EQ(LabelRect("m"), label) << position;
    }
    RECT onScreen;
    EXPECT_TRUE(LMR_GetIconRect(map, "m", 1, &onScreen) && onScreen.left == 332);
    EXPECT_EQ(LMR_GetIconRect(map, "unknown", 0, &onScreen), 0);
}

TEST_F(ObjectTest, SmartLabelsFollowEveryChange)
{
    LMR_AddLayer(map, "T", "", 0, 1, 1, 1);
    AddMarker("a", {100, 100}, "label", "T");
    AddMarker("b", {100, 118}, "label");
    // Gives the ids of the labels that are shown. The two probes are set towards the top and the
    // bottom, where only one of the labels can be. The picture is checked as well, so that drawing
    // and hit testing cannot differ.
    const auto shown = [&] {
        const std::string ids = HitTest(120, 92) + HitTest(120, 126);
        const Picture picture = host->Draw();
        EXPECT_EQ(picture.At(120, 90) == kYellow, ids.starts_with("a"));
        return ids;
    };
    EXPECT_EQ(shown(), "ab");
    LMR_SetSmartLabel(map, 1);
    EXPECT_EQ(shown(), "b") << "the lower layer wins";
    LMR_SetLayerZOrder(map, "T", 1);
    EXPECT_EQ(shown(), "a");
    // This icon lies on the label of "a" and pushes it out, which makes room for "b".
    AddMarker("icon", {140, 85});
    EXPECT_EQ(shown(), "b");
    const char* const id = "icon";
    // Three ways for the icon to go: replaced by a line with its id, removed by its id, or cleared
    // with its layer. After each the label of "a" has to return. The icon is put back in "X", so
    // the last way finds it there.
    const std::function<void()> removals[] = {
        [&] {
            AddPolyline(map, "L", id, {1, 1, 2, 2});
        },
        [&] { LMR_RemoveObjects(map, &id, 1); },
        [&] { LMR_ClearObject(map, "X"); },
    };
    LMR_AddLayer(map, "X", "", 0, 1, 1, 1);
    for (const auto& remove : removals) {
        remove();
        EXPECT_EQ(shown(), "a");
        AddMarker(id, {140, 85}, "", "X");
        EXPECT_EQ(shown(), "b");
    }
    LMR_SetSmartLabel(map, 0);
    EXPECT_EQ(shown(), "ab");

    // A label without text shows nothing, but keeps later labels off its marker's point.
    LMR_RemoveObjects(map, &id, 1);
    // This marker has no icon and no text. Its point lies within the label of "a", which therefore
    // has to give way.
    LMR_MarkerInfo point = MakeMarker("point", host->PositionAt({120, 100}));
    point.iconStyle.type = LMR_ICON_NONE;
    point.labelStyle = MakeMarker("", {}, "x").labelStyle;
    LMR_AddMarker(map, "T", &point);
    LMR_SetSmartLabel(map, 1);
    EXPECT_EQ(shown(), "b");

    const auto [lon, lat] = host->PositionAt({100, 100});
    LMR_DrawMap(map);
    LMR_SetCenter(map, lon, lat);
    // Two zoom levels deeper all distances are four times as large: "b" is now 72 pixels below "a"
    // instead of 18, and the bare point 80 pixels to its right.
    LMR_SetZoom(map, 14);
    EXPECT_EQ(HitTest(345, 240), "a") << "there is room at a deeper zoom";
}

TEST_F(ObjectTest, KeysOutImageIconsAndPicksUpAReplacedFile)
{
    AddPolygon(map, "L", "ground", Path({{0, 0}, {600, 0}, {0, 400}}), {LMR_FILL_SOLID, kBlue, 0, 0});
    WriteIcon("icon", 17, 10);
    const LMR_MarkerInfo first = MakeImageMarker("first", {100, 100}, "icon.png");
    LMR_AddMarker(map, "L", &first);
    EXPECT_EQ(IconRect("first"), (RECT{92, 95, 109, 105}));
    const Picture picture = host->Draw();
    // Of the 17 by 10 pixels, 8 columns are red, which makes 80.
    EXPECT_EQ(picture.Count(kRed), 80);
    EXPECT_EQ(picture.At(105, 100), kBlue);

    // The first marker is not touched after this. Adding another one with the same file, named in
    // capitals, has to bring the new size to both.
    WriteIcon("icon", 30, 30);
    const LMR_MarkerInfo second = MakeImageMarker("second", {200, 100}, "ICON.PNG");
    LMR_AddMarker(map, "L", &second);
    EXPECT_EQ(IconRect("first"), (RECT{85, 85, 115, 115}));

    // Looks at the first marker's icon, although it is the second that is added. If the add fails,
    // the result is 0, which matches none of the colours expected.
    const auto colourAfterAnAdd = [&] { return LMR_AddMarker(map, "L", &second) ? host->Draw().At(97, 100) : 0; };
    DeleteFileA("icon.png");
    EXPECT_EQ(colourAfterAnAdd(), kWhite) << "the picture of a missing file";
    // Two files of one size and one write time.
    for (const auto& [name, colour] : {std::pair("icon.png", kYellow), {"twin.png", kRed}}) {
        std::string bytes = MakePng(30, 30, colour);
        // Both files get the same length here and the same write time below, so only their
        // contents tell them apart when one replaces the other.
        bytes.resize(1000);
        Write(PathOf(name), bytes);
        std::filesystem::last_write_time(name, std::filesystem::last_write_time("Lumaro.ini"));
    }
    EXPECT_EQ(colourAfterAnAdd(), kYellow);
    MoveFileExA("twin.png", "icon.png", MOVEFILE_REPLACE_EXISTING);
    EXPECT_EQ(colourAfterAnAdd(), kRed);
}

TEST_F(ObjectTest, LongLinesKeepTheirPlaceAndTheirDashesAsTheMapMoves)
{
    LMR_SetZoom(map, 18);
    const double lat = host->PositionAt({0, 100}).second;
    // At zoom 18 the 25 degrees of this line are about 4.66 million pixels, of which the window
    // shows 640.
    AddPolyline(map, "L", "dashed", {125, lat, 150, lat}, {LMR_LINE_DASH_DOT, 3, kBlue});
    AddPolygon(map, "L", "huge",
               {125, host->PositionAt({0, 300}).second, 150, host->PositionAt({0, 300}).second, 139, 20},
               {LMR_FILL_SOLID, kYellow, 0, 0}, {LMR_LINE_SOLID, 1, kRed});
    const Picture before = host->Draw();
    EXPECT_EQ(before.Count(kRed), 640) << "the outline where it crosses the window, and none where it is cut";
    // Four of every six line widths are inked, about 427 of the 640 pixels in this row. The margin
    // allows for a pattern cut off at either edge.
    EXPECT_NEAR(before.Count(kBlue, {0, 100, 640, 101}), 640 * 4 / 6, 120);
    EXPECT_EQ(std::pair(before.At(5, 298), before.Count(kYellow, {0, 302, 640, 480})), std::pair(kWhite, 640 * 178));

    double lon, centreLat;
    // Takes the position 37 pixels right of the centre as the new centre, so the picture moves 37
    // pixels to the left.
    LMR_ConvertToLonLat(map, 320 + 37, 240, 0, &lon, &centreLat);
    LMR_SetCenter(map, lon, centreLat);
    const Picture after = host->Draw();
    // The dashes have to be tied to the map and not to the window's edge, or they would shift
    // here. Stopping at 600 keeps x + 37 inside the window.
    for (int x = 0; x < 600; ++x)
        ASSERT_EQ(after.At(x, 100), before.At(x + 37, 100)) << x;

    LMR_SelectObjects(map, nullptr, 0);
    EXPECT_EQ(host->Draw().At(5, 400), kYellow ^ kHighlight);
    EXPECT_EQ(HitTest(5, 101), "dashed");
}

TEST_F(ObjectTest, DrawsSamplesOnTheHostsBackground)
{
    const COLORREF grey = RGB(200, 200, 200);
    const LMR_MarkerInfo marker = MakeMarker("", {}, "text");
    const LMR_LineStyle line = {LMR_LINE_SOLID, 10, kBlue};
    const LMR_FillStyle fill = {LMR_FILL_SOLID, kRed, 0, 0};
    const LMR_IconStyle none = {};
    // The first cell has its corners swapped, and the icon still has to be drawn in its middle.
    const RECT cells[] = {{100, 60, 0, 0}, {100, 0, 200, 60}, {200, 0, 300, 60}, {300, 0, 400, 60}, {400, 0, 500, 60}};
    const Picture picture(500, 70, [&](HDC dc) {
        // The samples take their ground from the background colour of the device context.
        SetBkColor(dc, grey);
        EXPECT_EQ(LMR_DrawSampleIcon(dc, &cells[0], &marker.iconStyle), 1);
        EXPECT_EQ(LMR_DrawSampleLabel(dc, &cells[1], &marker.labelStyle, "text"), 1);
        EXPECT_EQ(LMR_DrawSamplePloyline(dc, &cells[2], &line), 1);
        EXPECT_EQ(LMR_DrawSamplePolygon(dc, &cells[3], &line, &fill), 1);
        EXPECT_EQ(LMR_DrawSampleIcon(dc, &cells[4], &none), 1);
    });
    picture.Save("samples");
    EXPECT_EQ(picture.Count(kRed, {43, 23, 57, 37}) + picture.Count(grey, {0, 0, 100, 60}), 100 * 60);
    // The label begins at the middle of its cell, which is x = 150: one pixel before it is still
    // grey and one after it is yellow.
    EXPECT_EQ(std::pair(picture.At(149, 30), picture.At(151, 30)), std::pair(grey, kYellow));
    EXPECT_EQ(std::pair(picture.At(203, 30), picture.At(250, 20)), std::pair(kBlue, grey));
    EXPECT_EQ(std::pair(picture.At(306, 30), picture.At(350, 30)), std::pair(kBlue, kRed));
    // An icon of no type still has its cell painted grey. The picture is 10 rows taller than the
    // cells, and only that strip of 500 * 10 pixels may stay white, so no sample leaves a gap or
    // paints outside its cell.
    EXPECT_EQ(picture.Count(grey, cells[4]) + picture.Count(kWhite), 100 * 60 + 500 * 10);

    HBITMAP bitmap = nullptr;
    // An icon that shows nothing gives no bitmap.
    EXPECT_EQ(LMR_CreateIconBitmap(map, host->parent, &none, &bitmap), 0);
    ASSERT_EQ(LMR_CreateIconBitmap(map, host->parent, &marker.iconStyle, &bitmap), 1);
    BITMAP info;
    // The bitmap belongs to the caller, who has to delete it.
    EXPECT_TRUE(GetObjectA(bitmap, sizeof info, &info) && info.bmWidth == 16 && DeleteObject(bitmap));
}
