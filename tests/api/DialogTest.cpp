#include "api/MapFixture.h"
#include "api/Modal.h"
#include "support/UserInput.h"

#include <commctrl.h>
#include <dlgs.h>

#include <variant>

namespace {

constexpr int kType = 1043, kSample = 1046, kFont = 1053, kColour = 1054, kSize = 1061;

// A cell of a list view, in its client coordinates.
POINT MiddleOf(HWND list, int row, int column)
{
    RECT cell = {};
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
            EXPECT_TRUE(sample.Count(sample.At(0, 0), {0, 0, 60, 40}) == 60 * 40 && sample.Count(kRed) == 0) << text;
        }
    }
}

}  // namespace

class DialogTest : public MapFixture {
protected:
    DialogTest() { StartBlank(); }
    ~DialogTest() override { EXPECT_EQ(TakeLog(), ""); }

    // To tell whether any field has changed.
    auto Records() const
    {
        const auto& [i, l] = std::tie(icon, label);
        return std::tuple(std::tuple(i.type, i.size, i.colour, i.keyColour, i.halo, i.shade, i.shapeIndex,
                                     i.fontName + ""s, i.glyph, i.imagePath + ""s),
                          std::tuple(l.type, l.fontSize, l.textColour, l.backColour, l.bold, l.italic, l.halo, l.shade,
                                     l.fontName + ""s, l.position, l.offsetX, l.offsetY),
                          std::tuple(line.type, line.width, line.colour),
                          std::tuple(fill.type, fill.foreColour, fill.backColour, fill.useBackColour));
    }

    LMR_IconStyle icon = MakeMarker("", {}).iconStyle;
    LMR_LabelStyle label = MakeMarker("", {}, "text").labelStyle;
    LMR_LineStyle line = {LMR_LINE_ARROW, 2, kRed};
    LMR_FillStyle fill = {LMR_FILL_SOLID, kRed, kYellow, 0};

    const std::function<int()> showIcon = [&] { return LMR_ShowIconStyleDialog(map, nullptr, &icon); };
    const std::function<int()> showLabel = [&] { return LMR_ShowLabelStyleDialog(map, nullptr, &label); };
    const std::function<int()> showPolyline = [&] { return LMR_ShowPolylineStyleDialog(map, host->parent, &line); };
    const std::function<int()> showPolygon = [&] { return LMR_ShowPolygonStyleDialog(map, nullptr, &line, &fill); };
    const std::function<int()> showLayers = [&] { return LMR_ShowLayerDialog(map, nullptr); };
};

TEST_F(DialogTest, EachSwitchAndColourButtonEditsItsOwnFieldAndRedrawsTheSample)
{
    fill = {LMR_FILL_CROSS, kRed, kYellow, 1};
    const struct {
        const std::function<int()>& show;
        int id;
        std::variant<uint32_t*, COLORREF*> field;  // a switch or a colour
    } controls[] = {
        {showIcon, 1058, &icon.halo},          {showIcon, 1059, &icon.shade},
        {showIcon, kColour, &icon.colour},     {showLabel, 1056, &label.bold},
        {showLabel, 1057, &label.italic},      {showLabel, 1059, &label.shade},
        {showLabel, 1058, &label.halo},        {showLabel, kColour, &label.textColour},
        {showLabel, 1055, &label.backColour},  {showPolygon, 1051, &line.colour},
        {showPolygon, 1044, &fill.foreColour}, {showPolygon, 1048, &fill.backColour},
    };
    for (const auto& control : controls) {
        SCOPED_TRACE(&control - controls);
        const bool isColour = control.field.index() == 1;
        const COLORREF value = isColour ? RGB(0, control.id % 256, 99) : 1;
        const auto setField = [&](COLORREF to) {
            return std::visit([=](auto* field) -> COLORREF { return std::exchange(*field, to); }, control.field);
        };
        const COLORREF old = setField(value);
        const auto expected = Records();
        setField(old);

        Modal::Run(control.show, [&](const Modal& dialog) {
            const Picture sample = dialog.Look(kSample);
            isColour ? dialog.PickColour(control.id, value) : dialog.Push(control.id);
            EXPECT_FALSE(dialog.Look(kSample) == sample);
            EXPECT_TRUE(!isColour || dialog.Look(control.id).At(5, 5) == value);
            dialog.Push(IDOK);
        });
        EXPECT_EQ(Records(), expected);
    }

    for (uint32_t position = 0; const int id : {1063, 1065, 1066, 1067, 1073, 1069, 1070, 1068, 1071}) {
        Modal::Run(showLabel, [&](const Modal& dialog) { dialog.Type(1072, "5"), dialog.Push(id), dialog.Push(IDOK); });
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
                  dialog.Choose(1045, 4);
                  dialog.Choose(kType, LMR_LINE_DASH);
                  dialog.PickColour(1042, kBlue);
                  EXPECT_EQ(dialog.Look(1042).At(5, 5), kBlue);
                  EXPECT_GT(dialog.Look(kSample).Count(kBlue), 200);
                  dialog.Push(IDOK);
              }));
    EXPECT_EQ(std::tuple(line.type, line.width, line.colour), std::tuple(LMR_LINE_DASH, 5u, kBlue));
}

TEST_F(DialogTest, EditsAPolygonStyle)
{
    EXPECT_EQ(1, Modal::Run(showPolygon, [](const Modal& dialog) { dialog.Push(IDOK); }));
    EXPECT_EQ(line.type, LMR_LINE_ARROW) << "a type that the list lacks stays";

    EXPECT_EQ(1, Modal::Run(showPolygon, [](const Modal& dialog) {
                  CheckRange(dialog, 1052, 1);
                  dialog.Type(1052, "6");
                  dialog.Choose(1050, 6);
                  dialog.Choose(1047, LMR_FILL_CROSS);
                  EXPECT_FALSE(dialog.IsEnabled(1048));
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
                  EXPECT_EQ(dialog.Text(1072), "12");
                  CheckRange(dialog, kSize, 8);
                  dialog.Choose(kSize, 3);
                  dialog.Type(1072, "-4");
                  EXPECT_FALSE(dialog.IsEnabled(IDOK));
                  dialog.Choose(1072, 2);
                  dialog.Choose(kType, LMR_LABEL_ROUND_RECTANGLE);
                  dialog.PickColour(kColour, kBlue);
                  for (const int id : {1070, 1056, 1059})
                      dialog.Push(id);
                  dialog.Look().Save("label");
                  dialog.Choose(kFont, 1);
                  font = dialog.Text(kFont);
                  dialog.Push(IDOK);
              }));
    EXPECT_EQ(std::tuple(label.type, label.fontSize, label.textColour, label.bold, label.italic, label.shade,
                         label.fontName + ""s),
              std::tuple(LMR_LABEL_ROUND_RECTANGLE, 14u, kBlue, 1u, 0u, 1u, font));
    EXPECT_EQ(std::tuple(label.position, label.offsetX, label.offsetY), std::tuple(LMR_POSITION_BOTTOM_LEFT, -8, 8));

    label.offsetX = -3.5;
    EXPECT_EQ(1, Modal::Run(showLabel, [](const Modal& dialog) {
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
    constexpr int kGrid = 1035;
    EXPECT_EQ(1, Modal::Run(showIcon, [](const Modal& dialog) {
                  CheckRange(dialog, kSize, 8);
                  dialog.Type(kSize, "36");
                  const Picture grid = dialog.Look(kGrid);
                  std::vector<Picture> cells;
                  for (int cell = 0; cell < 23; ++cell) {
                      cells.push_back(grid.Crop(Around(MiddleOf(dialog[kGrid], cell / 8, cell % 8), 11)));
                      EXPECT_EQ(cells.back().Count(kWhite) < 22 * 22, cell < 22) << cell;
                      EXPECT_EQ(cells.back().Count(kHighlight) > 0, cell == 8) << "only the chosen one is marked";
                  }
                  ExpectAllDifferent(cells, "cells");
                  ClickCell(dialog[kGrid], 2, 6);
                  EXPECT_FALSE(dialog.IsEnabled(IDOK)) << "an empty cell";
                  ClickCell(dialog[kGrid], 2, 5);
                  dialog.Push(1059);
                  dialog.Look().Save("shapes");
                  dialog.PickColour(kColour, 0xFEFEFE);
                  dialog.Push(IDOK);
              }));
    EXPECT_EQ(std::tuple(icon.size, icon.shapeIndex, icon.shade, icon.glyph, icon.keyColour),
              std::tuple(36u, 21u, 1u, 0, 0xFDFDFDu));

    icon.colour = kBlue;
    EXPECT_EQ(1, Modal::Run(showIcon, [](const Modal& dialog) {
                  dialog.Choose(kType, LMR_ICON_FONT);
                  EXPECT_TRUE(dialog.IsEnabled(IDOK)) << "the first font is chosen";
                  dialog.Choose(kFont, SendMessageA(dialog[kFont], CB_FINDSTRINGEXACT, -1,
                                                    reinterpret_cast<LPARAM>("Wingdings")));
                  ListView_EnsureVisible(dialog[kGrid], 14, FALSE);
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
    Write(path, MakePng(20, 20, kBlue));
    icon.halo = 1;
    EXPECT_EQ(1, Modal::Run(showIcon, [&](const Modal& dialog) {
                  dialog.Type(kSize, "20");
                  dialog.Type(kSize, "-5");
                  dialog.Choose(kType, LMR_ICON_IMAGE);
                  EXPECT_FALSE(dialog.IsEnabled(IDOK) || dialog.IsEnabled(kSize));
                  Modal::Run([&] { return dialog.Push(1088), 0; },
                             [&](const Modal& chooser) {
                                 SetDlgItemTextA(chooser.dialog, chooser[cmb13] ? cmb13 : edt1, path.c_str());
                                 chooser.Push(IDOK);
                             });
                  dialog.PickColour(1055, kYellow);
                  dialog.Choose(kType, LMR_ICON_SHAPE);
                  dialog.Choose(kType, LMR_ICON_IMAGE);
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
    for (const std::string id : {"3", "2", "1", "0"})
        LMR_AddLayer(map, id.c_str(), (Narrow(L"レイヤー") + id).c_str(), 0, 1, 1, 1);

    EXPECT_EQ(1, Modal::Run(showLayers, [](const Modal& dialog) {
                  const HWND list = dialog[kList];
                  EXPECT_FALSE(dialog.IsEnabled(kUp));
                  ClickCell(list, 2, 1);
                  dialog.Push(kDown);
                  dialog.Push(kDown);
                  EXPECT_EQ(ListView_GetNextItem(list, -1, LVNI_SELECTED), 3);
                  dialog.Push(kUp);

                  ClickCell(list, 1, 0);
                  ClickCell(list, 3, 0, MK_CONTROL);
                  ClickCell(list, 3, 2);
                  dialog.Push(kUp);
                  dialog.Push(kUp);
                  UserInput().Drag(list, MiddleOf(list, 0, 3), MiddleOf(list, 2, 3));
                  dialog.Look().Save("layers");
                  const auto box = [&](int row, int column) {
                      return dialog.Look(kList).Crop(Around(MiddleOf(list, row, column), 4));
                  };
                  EXPECT_TRUE(box(2, 1) == box(3, 2) && box(2, 1) != box(3, 1))
                      << "two that are on, and one that is off";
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
    for (int i = 0; i < kLast; ++i)
        LMR_AddLayer(map, std::to_string(i).c_str(), i % 2 ? "A&B" : "AB", 0, 1, 1, 1);

    Modal::Run(showLayers, [&](const Modal& dialog) {
        const HWND list = dialog[kList];
        const auto nameEnd = [&](int row) {
            const Picture picture = dialog.Look(kList);
            const LONG y = MiddleOf(list, row, 0).y;
            LONG x = 100;
            while (x > 0 && picture.Count(kWhite, {x, y - 4, x + 1, y + 4}) == 8)
                --x;
            return x;
        };
        EXPECT_GT(nameEnd(2), nameEnd(1) + 3) << "an ampersand is no mnemonic";

        ClickCell(list, 0, 0);
        SetFocus(dialog[kDown]);
        for (int i = 0; i < kLast; ++i)
            dialog.Push(kDown);
        EXPECT_EQ(GetFocus(), dialog[kDown]);
        EXPECT_GT(ListView_GetTopIndex(list) + ListView_GetCountPerPage(list), kLast);
        dialog.Push(IDCANCEL);
    });
}

// The other tests run in a host that has no manifest and has not initialised the common controls.
TEST_F(DialogTest, WorksInAHostThatUsesVersion6OfTheControlsItself)
{
    const ACTCTXA manifest = {sizeof manifest, ACTCTX_FLAG_RESOURCE_NAME_VALID,     "Lumaro.dll", 0,      0,
                              nullptr,         ISOLATIONAWARE_MANIFEST_RESOURCE_ID, nullptr,      nullptr};
    ULONG_PTR cookie = 0;
    ASSERT_TRUE(ActivateActCtx(CreateActCtxA(&manifest), &cookie));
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
    const std::function<void(const Modal&)> endings[] = {
        [](const Modal& dialog) { dialog.Push(IDCANCEL); },
        [](const Modal&) { PostQuitMessage(0); },
        [&](const Modal& dialog) { host->Release(), dialog.Push(IDOK); },
    };
    for (const auto& end : endings) {
        for (const auto& show : {showIcon, showLabel, showPolyline, showPolygon, showLayers}) {
            StartBlank();
            const std::string layers = Workspace();
            EXPECT_EQ(0, Modal::Run(show, [&](const Modal& dialog) {
                          for (const int id : {kType, 1047})
                              dialog.Choose(id, 0);
                          if (dialog[1036])
                              ClickCell(dialog[1036], 0, 1);
                          end(dialog);
                      }));
            PumpMessages();
            EXPECT_EQ(Records(), before);
            EXPECT_TRUE(!host->map || Workspace() == layers);
        }
    }
}
