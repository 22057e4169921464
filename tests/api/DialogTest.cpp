/*
 * Drives the style and layer dialogs as a user would and checks what they write back. Each test
 * hands one of the show functions to Modal::Run together with a script that types, chooses, clicks
 * and looks at pictures of the controls while the dialog is open. The dialogs edit the fixture's
 * icon, label, line and fill records, so a test sets these up first and reads them again once the
 * dialog has closed. What a sample shows is compared with what the sample exports draw for the
 * same records.
 */
#include "api/MapFixture.h"
#include "api/Modal.h"
#include "support/UserInput.h"

#include <commctrl.h>
#include <dlgs.h>

#include <variant>

namespace {

// Control ids, some of which serve in more than one dialog: kSize is the icon's size in one and
// the font size in another.
constexpr int kType = 1043, kSample = 1046, kFont = 1053, kColour = 1054, kSize = 1061;
// Each of these exists in one style dialog only, the icon's, the polygon's and the label's, and
// ExpectSample and SampleOf tell the dialogs apart by them.
constexpr int kGrid = 1035, kFillType = 1047, kOffset = 1072;

// A cell of a list view, in its client coordinates.
POINT MiddleOf(HWND list, int row, int column)
{
    RECT cell = {};
    // For column 0, LVIR_BOUNDS would give the whole row, and its middle would lie in another
    // column.
    ListView_GetSubItemRect(list, row, column, column ? LVIR_BOUNDS : LVIR_LABEL, &cell);
    return {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
}

// Both at once: a list view that gets a press waits for the release in a loop of its own.
void ClickCell(HWND list, int row, int column, WPARAM keys = 0)
{
    const POINT at = MiddleOf(list, row, column);
    PostMessageA(list, WM_LBUTTONDOWN, keys | MK_LBUTTON, MAKELPARAM(at.x, at.y));
    PostMessageA(list, WM_LBUTTONUP, keys, MAKELPARAM(at.x, at.y));
    PumpMessages();
}

// Types each text and expects OK to follow. A number that cannot be drawn must leave the sample empty.
void CheckRange(const Modal& dialog, int id, int least)
{
    // The good range runs from the given least value to 99. With a least value of 8, 7 is refused
    // and 8 accepted. The control is left with -5 in it and OK disabled, so a caller that wants to
    // confirm has to enter a good number afterwards.
    for (const auto& [text, isGood] : {std::pair(std::to_string(least - 1), false),
                                       {std::to_string(least), true},
                                       {"12a", false},
                                       {"99", true},
                                       {"100", false},
                                       {"99999", false},
                                       {"-5", false}}) {
        dialog.Type(id, text);
        EXPECT_EQ(dialog.IsEnabled(IDOK), isGood) << text;
        const Picture sample = dialog.Look(kSample);
        if (text == "99999" || text == "-5") {
            // An empty sample has the colour of its corner in all 2400 pixels of the area, and no
            // red, which is the colour of the test's lines.
            EXPECT_TRUE(sample.Count(sample.At(0, 0), {0, 0, 60, 40}) == 60 * 40 && sample.Count(kRed) == 0) << text;
        }
    }
}

}  // namespace

// The fixture of all dialog tests. Each starts on a blank map and, when it ends, must have left
// the log empty, so an error that a dialog only logs fails the test too.
class DialogTest : public MapFixture {
protected:
    DialogTest() { StartBlank(); }
    ~DialogTest() override { EXPECT_EQ(TakeLog(), ""); }

    // To tell whether any field has changed.
    auto Records() const
    {
        const auto& [i, l] = std::tie(icon, label);
        // Adding an empty string turns the character arrays into strings, so that the tuples
        // compare texts and not addresses.
        return std::tuple(std::tuple(i.type, i.size, i.colour, i.keyColour, i.halo, i.shade, i.shapeIndex,
                                     i.fontName + ""s, i.glyph, i.imagePath + ""s),
                          std::tuple(l.type, l.fontSize, l.textColour, l.backColour, l.bold, l.italic, l.halo, l.shade,
                                     l.fontName + ""s, l.position, l.offsetX, l.offsetY),
                          std::tuple(line.type, line.width, line.colour),
                          std::tuple(fill.type, fill.foreColour, fill.backColour, fill.useBackColour));
    }

    // Sets a control as the user would: a number is typed, a choice is the item of that index.
    static void Set(const Modal& dialog, int id, COLORREF value)
    {
        // The window class and the style tell what kind of control it is, so that the table of
        // controls need not say it. A switch is only pushed, whatever the value, so the caller has
        // to name the state opposite to the present one.
        const LONG style = GetWindowLongA(dialog[id], GWL_STYLE);
        char kind[16] = "";
        GetClassNameA(dialog[id], kind, sizeof kind);
        if (kind != "Button"s)
            (style & 3) == CBS_DROPDOWNLIST ? dialog.Choose(id, value) : dialog.Type(id, std::to_string(value));
        else
            (style & BS_TYPEMASK) == BS_OWNERDRAW ? dialog.PickColour(id, value) : dialog.Push(id);
    }

    // The sample shows what the sample exports draw for the records. A line's sample leaves the figure at another
    // place of its bounds, so that its dashes and arrowhead may start a pixel apart: there each colour's share counts.
    void ExpectSample(const Modal& dialog, const char* when) const
    {
        const Picture sample = dialog.Look(kSample), expected = SampleOf(dialog);
        // The icon and label dialogs put their figure where the export does, so there every pixel
        // has to match.
        if (dialog[kGrid] || dialog[kOffset]) {
            EXPECT_TRUE(sample == expected) << when;
            return;
        }
        for (const COLORREF colour : {line.colour, fill.foreColour, fill.backColour, expected.At(0, 0)}) {
            const int count = expected.Count(colour);
            // A twentieth of the count and 8 pixels more may differ: for 400 pixels of a colour,
            // up to 28.
            EXPECT_NEAR(sample.Count(colour), count, count / 20 + 8) << when << ' ' << std::hex << colour;
        }
    }

    // What the sample exports draw for the records, where the dialog's sample puts its figure, on its background.
    Picture SampleOf(const Modal& dialog) const
    {
        RECT area = {};
        GetClientRect(dialog[kSample], &area);
        const COLORREF background = dialog.Look(kSample).At(0, 0);
        return Picture(area.right, area.bottom, [&](HDC dc) {
            SetBkColor(dc, background);
            // No text is drawn; the call only fills the area with the background colour.
            ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &area, nullptr, 0, nullptr);
            const int dpi = GetDeviceCaps(dc, LOGPIXELSY), margin = dpi * 8 / 72, half = dpi * line.width / 72 / 2;
            if (dialog[kGrid]) {
                LMR_DrawSampleIcon(dc, &area, &icon);
            } else if (dialog[kOffset]) {
                // The sample shows the label in the middle whatever position is set, so a copy is
                // drawn with that position and the record itself stays as it is.
                LMR_LabelStyle centred = label;
                centred.position = LMR_POSITION_CENTER;
                LMR_DrawSampleLabel(dc, &area, &centred, Narrow(L"あいうえお 東京都港区").c_str());
            } else if (dialog[kFillType]) {
                // The polygon keeps a further tenth of the height free above and below.
                const int inset = margin + area.bottom / 10;
                const RECT figure = {margin - half, inset - half, area.right - margin + half + 1,
                                     area.bottom - inset + half + 1};
                LMR_DrawSamplePolygon(dc, &figure, &line, &fill);
            } else {
                const RECT figure = {margin - half, 0, area.right - margin + half + 1, area.bottom};
                LMR_DrawSamplePolyline(dc, &figure, &line);
            }
        });
    }

    LMR_IconStyle icon = MakeMarker("", {}).iconStyle;
    LMR_LabelStyle label = MakeMarker("", {}, "text").labelStyle;
    LMR_LineStyle line = {LMR_LINE_ARROW, 2, kRed};
    LMR_FillStyle fill = {LMR_FILL_SOLID, kRed, kYellow, 0};

    // The lambdas refer to the fixture's records, so each call edits whatever these hold at that
    // moment.
    const std::function<int()> showIcon = [&] { return LMR_ShowIconStyleDialog(map, nullptr, &icon); };
    const std::function<int()> showLabel = [&] { return LMR_ShowLabelStyleDialog(map, nullptr, &label); };
    const std::function<int()> showPolyline = [&] { return LMR_ShowPolylineStyleDialog(map, host->parent, &line); };
    const std::function<int()> showPolygon = [&] { return LMR_ShowPolygonStyleDialog(map, nullptr, &line, &fill); };
    const std::function<int()> showLayers = [&] { return LMR_ShowLayerDialog(map, nullptr); };
};

TEST_F(DialogTest, EachControlEditsItsOwnFieldAndTheSampleShowsIt)
{
    // The background is on from the start, since its colour button, 1048, is disabled without it.
    // The row that switches it off therefore comes last.
    fill = {LMR_FILL_CROSS, kRed, kYellow, 1};
    const struct {
        const std::function<int()>& show;
        int id;
        std::variant<uint32_t*, COLORREF*> field;  // a number, a choice, a switch or a colour
        COLORREF value;                            // for a switch, what a push makes of it
    } controls[] = {
        // in this order, for each row keeps what the rows before it confirmed
        {showIcon, kSize, &icon.size, 24},
        {showIcon, 1058, &icon.halo, 1},
        {showIcon, 1059, &icon.shade, 1},
        {showIcon, kColour, &icon.colour, kBlue},
        {showIcon, kType, &icon.type, LMR_ICON_NONE},
        {showLabel, kType, &label.type, LMR_LABEL_ROUND_RECTANGLE},
        {showLabel, kSize, &label.fontSize, 20},
        {showLabel, 1056, &label.bold, 1},
        {showLabel, 1057, &label.italic, 1},
        {showLabel, 1059, &label.shade, 1},
        {showLabel, 1058, &label.halo, 1},
        {showLabel, kColour, &label.textColour, kBlue},
        {showLabel, 1055, &label.backColour, kBlue},
        {showPolyline, kType, &line.type, LMR_LINE_DASH},
        {showPolyline, 1045, &line.width, 7},
        {showPolyline, 1042, &line.colour, kBlue},
        {showPolygon, 1050, &line.type, LMR_LINE_DASH},
        {showPolygon, 1052, &line.width, 7},
        {showPolygon, 1051, &line.colour, kBlue},
        {showPolygon, kFillType, &fill.type, LMR_FILL_SOLID},
        {showPolygon, 1044, &fill.foreColour, kBlue},
        {showPolygon, 1048, &fill.backColour, kBlue},
        {showPolygon, 1049, &fill.useBackColour, 0},
    };
    for (const auto& control : controls) {
        SCOPED_TRACE(&control - controls);
        const auto setField = [&](COLORREF to) {
            // Sets the field and returns what it held, whichever of the two pointer types the row
            // has.
            return std::visit([=](auto* field) -> COLORREF { return std::exchange(*field, to); }, control.field);
        };
        // The new value goes in just long enough to record what all fields should be in the end,
        // and then the old one returns. As every field is compared, a control that also changes a
        // neighbour fails.
        const COLORREF old = setField(control.value);
        const auto expected = Records();
        setField(old);

        Modal::Run(control.show, [&](const Modal& dialog) {
            ExpectSample(dialog, "as it opens");
            Set(dialog, control.id, control.value);
            // The dialog does not write to the record until OK, so the new value is lent to it for
            // drawing the expected sample. It has to go out again before OK, or the test would
            // pass without the dialog writing anything.
            setField(control.value);
            ExpectSample(dialog, "changed");
            setField(old);
            const LONG style = GetWindowLongA(dialog[control.id], GWL_STYLE);
            // A colour button has to show the picked colour on its face; for other controls the
            // check does not apply.
            EXPECT_TRUE((style & BS_TYPEMASK) != BS_OWNERDRAW || dialog.Look(control.id).At(5, 5) == kBlue);
            dialog.Push(IDOK);
        });
        EXPECT_EQ(Records(), expected);
    }

    // The ids follow the order of the positions, row by row from the top left, not their own. The
    // one offset that is typed counts as -5, 0 or 5 by column and by row: position 5 is in column
    // 2 and row 1, so its offsets are 5 and 0.
    for (uint32_t position = 0; const int id : {1063, 1065, 1066, 1067, 1073, 1069, 1070, 1068, 1071}) {
        Modal::Run(showLabel,
                   [&](const Modal& dialog) { dialog.Type(kOffset, "5"), dialog.Push(id), dialog.Push(IDOK); });
        EXPECT_EQ(std::tuple(label.position, label.offsetX + 5, label.offsetY + 5),
                  std::tuple(position, position % 3 * 5, position / 3 * 5));
        ++position;
    }
}

TEST_F(DialogTest, EditsAPolylineStyle)
{
    EXPECT_EQ(1, Modal::Run(showPolyline, [](const Modal& dialog) {
                  dialog.Look().Save("polyline");
                  CheckRange(dialog, 1045, 1);
                  // The list starts at 1, so item 4 is the width 5. This also replaces the bad
                  // number that CheckRange leaves behind.
                  dialog.Choose(1045, 4);
                  dialog.Choose(kType, LMR_LINE_DASH);
                  dialog.PickColour(1042, kBlue);
                  EXPECT_EQ(dialog.Look(1042).At(5, 5), kBlue);
                  // Nothing in the sample was blue before, so this many pixels show that the
                  // picked colour has reached the line.
                  EXPECT_GT(dialog.Look(kSample).Count(kBlue), 200);
                  dialog.Push(IDOK);
              }));
    EXPECT_EQ(std::tuple(line.type, line.width, line.colour), std::tuple(LMR_LINE_DASH, 5u, kBlue));
}

TEST_F(DialogTest, EditsAPolygonStyle)
{
    // Confirmed without touching anything, while the line is still an arrow.
    EXPECT_EQ(1, Modal::Run(showPolygon, [](const Modal& dialog) { dialog.Push(IDOK); }));
    EXPECT_EQ(line.type, LMR_LINE_ARROW) << "a type that the list lacks stays";

    EXPECT_EQ(1, Modal::Run(showPolygon, [](const Modal& dialog) {
                  CheckRange(dialog, 1052, 1);
                  dialog.Type(1052, "6");
                  dialog.Choose(1050, 6);
                  dialog.Choose(kFillType, LMR_FILL_CROSS);
                  EXPECT_FALSE(dialog.IsEnabled(1048));
                  // The switch for the background, which also enables the button for its colour.
                  // The yellow in the sample then comes from the record, as no test step picks it.
                  dialog.Push(1049);
                  dialog.PickColour(1044, kBlue);
                  EXPECT_GT(dialog.Look(kSample).Count(kYellow), 1000);
                  dialog.Look().Save("polygon");
                  dialog.Push(IDOK);
              }));
    EXPECT_EQ(std::tuple(line.type, line.width), std::tuple(LMR_LINE_TRANSLUCENT, 6u));
    EXPECT_EQ(std::tuple(fill.type, fill.foreColour, fill.backColour, fill.useBackColour),
              std::tuple(LMR_FILL_CROSS, kBlue, kYellow, 1u));
}

TEST_F(DialogTest, EditsALabelStyle)
{
    label.position = LMR_POSITION_TOP_CENTER;
    label.offsetY = -12.7;
    std::string font;
    EXPECT_EQ(1, Modal::Run(showLabel, [&](const Modal& dialog) {
                  // The dialog shows one whole number without a sign: -12.7 appears as 12.
                  EXPECT_EQ(dialog.Text(kOffset), "12");
                  CheckRange(dialog, kSize, 8);
                  dialog.Choose(kSize, 3);
                  dialog.Type(kOffset, "-4");
                  // The direction comes from the position, so a negative number is refused.
                  EXPECT_FALSE(dialog.IsEnabled(IDOK));
                  dialog.Choose(kOffset, 2);
                  dialog.Choose(kType, LMR_LABEL_ROUND_RECTANGLE);
                  dialog.PickColour(kColour, kBlue);
                  // The position at the bottom left, bold and shade. With the offset 8 chosen
                  // above, that position gives -8 across and 8 down.
                  for (const int id : {1070, 1056, 1059})
                      dialog.Push(id);
                  dialog.Look().Save("label");
                  dialog.Choose(kFont, 1);
                  // Which fonts are installed differs between machines, so the name is read from
                  // the dialog instead of being written here.
                  font = dialog.Text(kFont);
                  dialog.Push(IDOK);
              }));
    EXPECT_EQ(std::tuple(label.type, label.fontSize, label.textColour, label.bold, label.italic, label.shade,
                         label.fontName + ""s),
              std::tuple(LMR_LABEL_ROUND_RECTANGLE, 14u, kBlue, 1u, 0u, 1u, font));
    EXPECT_EQ(std::tuple(label.position, label.offsetX, label.offsetY), std::tuple(LMR_POSITION_BOTTOM_LEFT, -8, 8));

    // A fraction that the dialog cannot show has to survive as long as the user leaves offset and
    // position alone.
    label.offsetX = -3.5;
    EXPECT_EQ(1, Modal::Run(showLabel, [](const Modal& dialog) {
                  // OK has to take the text as it stands in the control, since the last change
                  // that was notified left a 3 there.
                  dialog.Type(kSize, "3");
                  for (const BOOL open : {TRUE, FALSE})
                      SendMessageA(dialog[kSize], CB_SHOWDROPDOWN, open, 0);
                  EXPECT_EQ(dialog.Text(kSize), "36") << "the list completes the number, and notifies of no change";
                  dialog.Push(1057);
                  dialog.Push(IDOK);
              }));
    EXPECT_EQ(std::tuple(label.fontSize, label.offsetX), std::tuple(36u, -3.5));
}

TEST_F(DialogTest, PicksAShapeOrAGlyph)
{
    EXPECT_EQ(1, Modal::Run(showIcon, [](const Modal& dialog) {
                  CheckRange(dialog, kSize, 8);
                  dialog.Type(kSize, "36");
                  const Picture grid = dialog.Look(kGrid);
                  std::vector<Picture> cells;
                  LONG firstFrame = 0;
                  // Looks for the silver frame along the middle of the first row, within the first
                  // 10 pixels.
                  while (firstFrame < 10 && grid.At(firstFrame, MiddleOf(dialog[kGrid], 0, 0).y) != kSilver)
                      ++firstFrame;
                  for (int cell = 0; cell < 24; ++cell) {
                      const Picture around = grid.Crop(Around(MiddleOf(dialog[kGrid], cell / 8, cell % 8), 11));
                      EXPECT_EQ(around.Count(kHighlight) > 0, cell == 8) << "only the chosen one is marked";
                      // Cell 23 stays out of the set that must all differ. Cell 22 is in it
                      // already, and it is empty, as the click on row 2, column 6 below shows.
                      if (cell < 23)
                          cells.push_back(around);
                      // Inside its frame, a cell shows its shape as the sample export draws it, black on white. The
                      // frame of the first cell tells where the cells begin.
                      RECT inner = {};
                      // The list gives the bounds of a whole row, so left and right are worked out
                      // from the column's width, which is the same for all eight columns. What
                      // remains lies inside the frame on each side.
                      ListView_GetItemRect(dialog[kGrid], cell / 8, &inner, LVIR_BOUNDS);
                      inner.left = firstFrame + 1 + cell % 8 * ListView_GetColumnWidth(dialog[kGrid], 0);
                      inner.right = inner.left + ListView_GetColumnWidth(dialog[kGrid], 0) - 2;
                      InflateRect(&inner, 0, -1);
                      const LMR_IconStyle shape = {LMR_ICON_SHAPE, 18, 0, kWhite, 0, 0, uint32_t(cell), "", 0, ""};
                      const Picture drawn(inner.right - inner.left, inner.bottom - inner.top, [&](HDC dc) {
                          const RECT area = {0, 0, inner.right - inner.left, inner.bottom - inner.top};
                          LMR_DrawSampleIcon(dc, &area, &shape);
                      });
                      // The chosen cell is left out because its highlight covers the white ground.
                      EXPECT_TRUE(cell == 8 || grid.Crop(inner) == drawn) << cell;
                  }
                  ExpectAllDifferent(cells, "cells");
                  ClickCell(dialog[kGrid], 2, 6);
                  EXPECT_FALSE(dialog.IsEnabled(IDOK)) << "an empty cell";
                  // Row 2, column 5 of a grid with 8 columns is shape 2 * 8 + 5 = 21.
                  ClickCell(dialog[kGrid], 2, 5);
                  dialog.Push(1059);
                  dialog.Look().Save("shapes");
                  // The key colour marks what is transparent and must not equal the icon's own
                  // colour. It is normally 0xFEFEFE, as the second run shows, and gives way to
                  // 0xFDFDFD when the icon itself has that colour.
                  dialog.PickColour(kColour, 0xFEFEFE);
                  dialog.Push(IDOK);
              }));
    EXPECT_EQ(std::tuple(icon.size, icon.shapeIndex, icon.shade, icon.glyph, icon.keyColour),
              std::tuple(36u, 21u, 1u, 0, 0xFDFDFDu));

    icon.colour = kBlue;
    EXPECT_EQ(1, Modal::Run(showIcon, [](const Modal& dialog) {
                  dialog.Choose(kType, LMR_ICON_FONT);
                  EXPECT_TRUE(dialog.IsEnabled(IDOK)) << "the first font is chosen";
                  // Searching from -1 covers the list from its first item.
                  dialog.Choose(kFont, SendMessageA(dialog[kFont], CB_FINDSTRINGEXACT, -1,
                                                    reinterpret_cast<LPARAM>("Wingdings")));
                  // Scrolls far enough for row 9 to be in view, since the click needs a cell that
                  // can be seen.
                  ListView_EnsureVisible(dialog[kGrid], 14, FALSE);
                  // The glyphs count from 0xF020, so row 9, column 4 is 9 * 8 + 4 = 76 places
                  // further on. The shape index falls back to 0 for an icon from a font.
                  ClickCell(dialog[kGrid], 9, 4);
                  dialog.Look().Save("glyphs");
                  EXPECT_GT(dialog.Look(kGrid).Count(kHighlight, Around(MiddleOf(dialog[kGrid], 9, 4), 11)), 20);
                  EXPECT_GT(dialog.Look(kSample).Count(kBlue), 100);
                  dialog.Push(IDOK);
              }));
    EXPECT_EQ(std::tuple(icon.type, icon.fontName + ""s, icon.glyph, icon.shapeIndex, icon.keyColour),
              std::tuple(LMR_ICON_FONT, "Wingdings"s, 0xF020 + 76, 0u, 0xFEFEFEu));
}

TEST_F(DialogTest, PicksAnImageFile)
{
    const std::string path = PathOf("pictures\\icon.bmp");
    // The file holds a PNG under the name of a bitmap, so loading it has to go by the content.
    Write(path, MakePng(20, 20, kBlue));
    icon.halo = 1;
    EXPECT_EQ(1, Modal::Run(showIcon, [&](const Modal& dialog) {
                  dialog.Type(kSize, "20");
                  // The bad number goes in last, before the size is disabled for an image. The
                  // record ends with 20, the last good one, and the -5 does not keep OK disabled
                  // once a picture is chosen.
                  dialog.Type(kSize, "-5");
                  dialog.Choose(kType, LMR_ICON_IMAGE);
                  EXPECT_FALSE(dialog.IsEnabled(IDOK) || dialog.IsEnabled(kSize));
                  // The push does not return until the file chooser closes, so a second script
                  // runs inside the first to operate it.
                  Modal::Run([&] { return dialog.Push(1088), 0; },
                             [&](const Modal& chooser) {
                                 // Depending on its style, the chooser has a combo box or a plain
                                 // edit field for the file name.
                                 SetDlgItemTextA(chooser.dialog, chooser[cmb13] ? cmb13 : edt1, path.c_str());
                                 chooser.Push(IDOK);
                             });
                  dialog.PickColour(1055, kYellow);
                  dialog.Choose(kType, LMR_ICON_SHAPE);
                  // Going to another type and back has to keep the file and the key colour.
                  dialog.Choose(kType, LMR_ICON_IMAGE);
                  // The picture appears at its own size, 20 by 20.
                  EXPECT_EQ(dialog.Look(kSample).Count(kBlue), 400);
                  dialog.Push(IDOK);
              }));
    EXPECT_EQ(std::tuple(icon.imagePath + ""s, icon.keyColour, icon.halo, icon.size),
              std::tuple(path, kYellow, 0u, 20u));
    EXPECT_TRUE(Exists("Lumaro.ini")) << "the host's current directory stays";
}

TEST_F(DialogTest, OrdersAndSwitchesLayers)
{
    constexpr int kList = 1036, kUp = 1037, kDown = 1038;
    LMR_RemoveLayer(map, "L");
    // Each new layer goes on top, so the list shows 0, 1, 2, 3 from the top down.
    for (const std::string id : {"3", "2", "1", "0"})
        LMR_AddLayer(map, id.c_str(), (Narrow(L"レイヤー") + id).c_str(), 0, 1, 1, 1);

    EXPECT_EQ(1, Modal::Run(showLayers, [](const Modal& dialog) {
                  const HWND list = dialog[kList];
                  EXPECT_FALSE(dialog.IsEnabled(kUp));
                  // Switches off the visibility of layer 2 and selects its row.
                  ClickCell(list, 2, 1);
                  dialog.Push(kDown);
                  // Already at the bottom, so this push changes nothing.
                  dialog.Push(kDown);
                  EXPECT_EQ(ListView_GetNextItem(list, -1, LVNI_SELECTED), 3);
                  dialog.Push(kUp);

                  ClickCell(list, 1, 0);
                  ClickCell(list, 3, 0, MK_CONTROL);
                  // The row is one of two that are selected, so the click switches the box of
                  // both, layers 1 and 3.
                  ClickCell(list, 3, 2);
                  dialog.Push(kUp);
                  // The first push makes 1, 0, 3, 2 of the order. In the second, layer 1 is at the
                  // top and stays, and only 3 moves up: 1, 3, 0, 2.
                  dialog.Push(kUp);
                  // Pressing on one box and releasing on another switches neither.
                  UserInput().Drag(list, MiddleOf(list, 0, 3), MiddleOf(list, 2, 3));
                  dialog.Look().Save("layers");
                  const auto box = [&](int row, int column) {
                      return dialog.Look(kList).Crop(Around(MiddleOf(list, row, column), 4));
                  };
                  EXPECT_TRUE(box(2, 1) == box(3, 2) && box(2, 1) != box(3, 1))
                      << "two that are on, and one that is off";
                  // A box that is on has a tick, darker than its light inside, also while the pointer is over it.
                  for (int row = 0; row < 4; ++row) {
                      for (int column = 1; column < 4; ++column) {
                          const Picture inside = box(row, column);
                          int dark = 0;
                          for (int y = 0; y < 8; ++y) {
                              for (int x = 0; x < 8; ++x) {
                                  const COLORREF pixel = inside.At(x, y);
                                  // White adds up to 765, so the limit of 600 leaves out the light
                                  // shades that a box has inside.
                                  dark += GetRValue(pixel) + GetGValue(pixel) + GetBValue(pixel) < 600;
                              }
                          }
                          // The digits are the expected boxes, three for each row: visible,
                          // selectable and label. They say the same as the state read from the map
                          // below.
                          EXPECT_EQ(dark > 4, "101101111011"[row * 3 + column - 1] == '1') << row << column;
                      }
                  }
                  dialog.Push(IDOK);
              }));
    LMR_LayerInfo layers[4];
    LMR_GetLayerInfo(map, layers, 4);
    std::string state;
    for (const LMR_LayerInfo& l : layers)
        state += l.layerId + ":"s + std::to_string(l.visible) + std::to_string(l.selectable) +
                 std::to_string(l.showLabel) + " ";
    EXPECT_EQ(state, "1:101 3:101 0:111 2:011 ");
}

TEST_F(DialogTest, AMovedLayerStaysInSightAndTheButtonKeepsTheFocus)
{
    constexpr int kList = 1036, kDown = 1038, kLast = 30;
    // The names alternate from row to row, and together with the fixture's own layer there are 31
    // rows, the last of which is row 30.
    for (int i = 0; i < kLast; ++i)
        LMR_AddLayer(map, std::to_string(i).c_str(), i % 2 ? "A&B" : "AB", 0, 1, 1, 1);

    Modal::Run(showLayers, [&](const Modal& dialog) {
        const HWND list = dialog[kList];
        const auto nameEnd = [&](int row) {
            const Picture picture = dialog.Look(kList);
            const LONG y = MiddleOf(list, row, 0).y;
            LONG x = 100;
            // Goes left from x = 100 to the first column of pixels that is not all white, which is
            // where the name ends.
            while (x > 0 && picture.Count(kWhite, {x, y - 4, x + 1, y + 4}) == 8)
                --x;
            return x;
        };
        // As a mnemonic, the ampersand would only underline the B, and both names would be equally
        // wide.
        EXPECT_GT(nameEnd(2), nameEnd(1) + 3) << "an ampersand is no mnemonic";

        ClickCell(list, 0, 0);
        // The click has moved the focus to the list, so it is put on the button before the pushes.
        SetFocus(dialog[kDown]);
        for (int i = 0; i < kLast; ++i)
            dialog.Push(kDown);
        EXPECT_EQ(GetFocus(), dialog[kDown]);
        // The rows in sight have to reach beyond row 30, where the layer ends up after 30 steps.
        EXPECT_GT(ListView_GetTopIndex(list) + ListView_GetCountPerPage(list), kLast);
        dialog.Push(IDCANCEL);
    });
}

// The other tests run in a host that has no manifest and has not initialised the common controls.
TEST_F(DialogTest, WorksInAHostThatUsesVersion6OfTheControlsItself)
{
    // Borrows the manifest in the DLL's resources to put the host into the state of one that asks
    // for version 6 itself.
    const ACTCTXA manifest = {sizeof manifest, ACTCTX_FLAG_RESOURCE_NAME_VALID,     "Lumaro.dll", 0,      0,
                              nullptr,         ISOLATIONAWARE_MANIFEST_RESOURCE_ID, nullptr,      nullptr};
    ULONG_PTR cookie = 0;
    ASSERT_TRUE(ActivateActCtx(CreateActCtxA(&manifest), &cookie));
    // Loaded while the context is active, so that the name leads to version 6.
    LoadLibraryA("comctl32.dll");
    EXPECT_EQ(1, Modal::Run(showLayers, [](const Modal& dialog) {
                  EXPECT_EQ(ListView_GetItemCount(dialog[1036]), 1);
                  dialog.Push(IDOK);
              }));
    EXPECT_TRUE(DeactivateActCtx(0, cookie));
}

TEST_F(DialogTest, ChangesNothingUnlessTheUserConfirmsAndTheMapIsStillThere)
{
    const auto before = Records();
    // The user cancels, the program is told to quit, or the host releases the map under the open
    // dialog and OK comes too late.
    const std::function<void(const Modal&)> endings[] = {
        [](const Modal& dialog) { dialog.Push(IDCANCEL); },
        [](const Modal&) { PostQuitMessage(0); },
        [&](const Modal& dialog) { host->Release(), dialog.Push(IDOK); },
    };
    for (const auto& end : endings) {
        for (const auto& show : {showIcon, showLabel, showPolyline, showPolygon, showLayers}) {
            // A fresh map for each run, since the last ending releases it.
            StartBlank();
            const std::string layers = Workspace();
            EXPECT_EQ(0, Modal::Run(show, [&](const Modal& dialog) {
                          // Something is changed in every dialog before it ends, or there would be
                          // nothing to lose. In the layer dialog, that is the box below.
                          for (const int id : {kType, kFillType})
                              dialog.Choose(id, 0);
                          if (dialog[1036])
                              ClickCell(dialog[1036], 0, 1);
                          end(dialog);
                      }));
            // Clears the queue before the next dialog opens.
            PumpMessages();
            EXPECT_EQ(Records(), before);
            // After a release there is no map left whose layers could be compared.
            EXPECT_TRUE(!host->map || Workspace() == layers);
        }
    }
}
