/*
 * Edits an icon's style, with an owner-drawn list serving as a grid of shapes or glyphs. A cell
 * number, row * 8 + column, links the two: WithCell turns it into a shape index and a glyph, and
 * GetCurrentCell finds the cell of the present style. A new type or font refills the grid, a click
 * on a cell changes the style, and UpdateKeyColour follows the type and the colours.
 * UpdateControls decides whether OK is available, and OnOk then tidies the fields for the chosen
 * type.
 */
#include "dialogs/IconStyleDialog.h"

#include "drawing/IconBuilder.h"
#include "drawing/ObjectDrawer.h"
#include "drawing/Samples.h"
#include "foundation/Module.h"
#include "foundation/StrUtl.h"
#include "resource.h"

#include <commctrl.h>
#include <commdlg.h>
#include <windowsx.h>

namespace BRV::Map {
namespace {

// By IconType.
constexpr const wchar_t* kTypes[] = {L"なし", L"標準図形", L"フォント", L"画像ファイル"};

constexpr int kColumns = 8;
// The cell counts must stay multiples of kColumns, because FillShapeList divides without rounding
// up: 24 shapes make 3 rows and 224 glyphs make 28.
constexpr int kShapeCells = 24;
constexpr int kGlyphCells = 224;
// The glyph cells run from 0xF020 to 0xF0FF, which is 0xF020 + 223.
constexpr wchar_t kFirstGlyph = 0xF020;
constexpr int kRowHeightPoints = 20;
constexpr int kCandidatePoints = 18;

bool IsGenerated(IconType type)
{
    return type == IconType::Shape || type == IconType::Font;
}

// Both fields are set, whatever the type.
IconStyle WithCell(const IconStyle& style, int cell)
{
    // Cell 10 gives shape 10 and glyph 0xF02A. Cell 100 is beyond the shapes, so it gives shape 0
    // and glyph 0xF084.
    return style.WithShapeIndex(cell < kShapeCells ? cell : 0).WithGlyph(kFirstGlyph + (cell < kGlyphCells ? cell : 0));
}

Rect GetListViewCellRect(HWND list, const RECT& row, int column)
{
    // The widths are added up because the list itself reports the whole row as the bounds of
    // column 0. With columns 40 wide, column 3 starts 120 pixels from the row's left edge.
    int left = row.left;
    for (int before = 0; before < column; ++before)
        left += ListView_GetColumnWidth(list, before);
    // The last two values are a width and a height, not a right and a bottom edge.
    return {left, row.top, ListView_GetColumnWidth(list, column), row.bottom - row.top};
}

}  // namespace

IconStyleDialog::IconStyleDialog(IconStyle initial) : StyleDialog(IDD_ICON_STYLE), style(std::move(initial))
{
    // Must precede UpdateKeyColour, which for an image copies savedKeyColour back into the style
    // and would replace the image's own colour with the default.
    if (style.type == IconType::Image)
        savedKeyColour = style.keyColour;
    UpdateKeyColour();
}

void IconStyleDialog::OnInitDialog()
{
    BindChoice(IDC_TYPE, kTypes, static_cast<std::uint32_t>(style.type),
               [this](auto index) { OnStyleChanged(IconType{index}); });
    BindFont(IDC_FONT, SYMBOL_CHARSET, style.fontName, [this] { FillShapeList(); });
    BindNumber(IDC_FONT_SIZE, kSizes, style.size, [this](int size) { OnSizeChanged(size); });
    BindColour(IDC_COLOUR, style.colour, [this] { UpdateKeyColour(); });
    BindColour(IDC_KEY_COLOUR, savedKeyColour, [this] { UpdateKeyColour(); });
    BindCheck(IDC_HALO, style.halo);
    BindCheck(IDC_SHADE, style.shade);
    OnCommand(IDC_BROWSE, [this](int) {
        OnBrowse();
        return true;
    });
    // The new list must exist before it is filled, since FillShapeList looks it up by its id.
    CreateShapeList();
    FillShapeList();
}

// A shape or a glyph gets a background that differs from its own colour, so that only the background is keyed out.
void IconStyleDialog::UpdateKeyColour()
{
    constexpr COLORREF kNearWhite = 0xFEFEFE;
    constexpr COLORREF kOtherNearWhite = 0xFDFDFD;
    // An icon coloured 0xFEFEFE gets the key 0xFDFDFD; one of any other colour gets 0xFEFEFE. A
    // type that is neither generated nor an image keeps the key colour it has.
    if (IsGenerated(style.type))
        style.keyColour = style.colour == kNearWhite ? kOtherNearWhite : kNearWhite;
    else if (style.type == IconType::Image)
        style.keyColour = savedKeyColour;
}

void IconStyleDialog::UpdateControls()
{
    const bool isImage = style.type == IconType::Image;
    Enable(IDC_FONT, style.type == IconType::Font);
    for (const int id : {IDC_FONT_SIZE, IDC_COLOUR, IDC_HALO, IDC_SHADE})
        Enable(id, IsGenerated(style.type));
    for (const int id : {IDC_PATH, IDC_BROWSE, IDC_KEY_COLOUR})
        Enable(id, isImage);
    if (isImage)
        SetDlgItemTextA(dialog, IDC_PATH, style.imagePath.c_str());

    // An image is complete once it has a path, and a type without any icon is complete as it
    // stands.
    bool isComplete = !isImage || !style.imagePath.empty();
    if (IsGenerated(style.type)) {
        // The size is read from the box rather than from the style, so an empty or unreadable
        // entry also disables OK.
        isComplete =
            HasNumber(IDC_FONT_SIZE, kMinSize, kMaxSize) &&
            (style.type == IconType::Shape ? style.shapeIndex < kShapeCount : GetSelectedText(IDC_FONT).has_value());
    }
    Enable(IDOK, isComplete);
}

void IconStyleDialog::OnStyleChanged(IconType type)
{
    style.type = type;
    UpdateKeyColour();
    // The style's font may be missing from the list, which leaves nothing selected. The first
    // entry is then taken, and its name is copied by hand because selecting by code sends no
    // notification. With an empty list the old name stays.
    if (type == IconType::Font && !GetSelectedText(IDC_FONT)) {
        ComboBox_SetCurSel(Control(IDC_FONT), 0);
        style.fontName = GetSelectedText(IDC_FONT).value_or(style.fontName);
    }
    FillShapeList();
}

void IconStyleDialog::OnSizeChanged(int size)
{
    // The style takes a size out of range too, while the user is still typing; only lastValidSize
    // is held within the limits.
    style.size = size;
    if (size >= kMinSize && size <= kMaxSize)
        lastValidSize = size;
}

void IconStyleDialog::OnBrowse()
{
    // The length 7 is given because the literal contains nulls: one, the five characters of the
    // pattern, and another. The null that c_str() adds is the second one in a row, which ends the
    // filter list.
    const std::string filter = StrUtlW::ToMultiByte(L"ビットマップ(*.bmp)") + std::string("\0*.bmp\0", 7);
    const std::string title = StrUtlW::ToMultiByte(L"画像ファイル選択");
    // The zeros matter: copy() writes no terminator, and it leaves at least the last byte alone.
    char path[MAX_PATH] = {};
    style.imagePath.copy(path, MAX_PATH - 1);

    OPENFILENAMEA chooser = {};
    chooser.lStructSize = sizeof chooser;
    chooser.hwndOwner = dialog;
    chooser.lpstrFilter = filter.c_str();
    chooser.lpstrFile = path;
    chooser.nMaxFile = MAX_PATH;
    chooser.lpstrTitle = title.c_str();
    // The current directory is the host's, and its cache folder may be relative to it.
    chooser.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (GetOpenFileNameA(&chooser))
        style.imagePath = path;
}

// What the chosen type does not use is cleared.
void IconStyleDialog::OnOk()
{
    if (style.type == IconType::Shape || style.type == IconType::Image) {
        style.fontName.clear();
        style.glyph = 0;
    }
    // For a shape or a glyph the size box was checked before OK could be used, so style.size
    // stands. The other types take the last size that was within the limits.
    if (IsGenerated(style.type))
        style.imagePath.clear();
    else
        style.size = lastValidSize;
    if (style.type == IconType::Font)
        style.shapeIndex = 0;
    if (style.type == IconType::Image)
        style.halo = style.shade = 0;
}

void IconStyleDialog::DrawSample(HDC dc, const Rect& area) const
{
    if (style.type == IconType::Image || CanPreview(style.size))
        DrawSampleIcon(dc, area, style);
}

// The template's list asked for its row height before this object could be reached, so a new one takes its place.
void IconStyleDialog::CreateShapeList()
{
    const HWND old = Control(IDC_SHAPE_LIST);
    Rect place;
    // The old list's place is in screen coordinates, but a child window is positioned in those of
    // the dialog's client area.
    GetWindowRect(old, &place);
    Point corner = place.TopLeft();
    ScreenToClient(dialog, &corner);
    DestroyWindow(old);

    // It takes over the old list's id, by which Control, drawing and notifications find it. Its
    // request for a row height now reaches OnMeasureItem, since the dialog already knows its
    // object.
    const HWND list = CreateWindowExA(WS_EX_CLIENTEDGE, WC_LISTVIEWA, "",
                                      WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_NOSORTHEADER,
                                      corner.x, corner.y, place.Width(), place.Height(), dialog,
                                      reinterpret_cast<HMENU>(IDC_SHAPE_LIST), g_moduleHandle, nullptr);
    for (int index = 0; index < kColumns; ++index) {
        std::string heading = std::to_string(index);
        LVCOLUMNA column = {};
        column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
        column.fmt = LVCFMT_CENTER;
        // Room for the scroll bar is set aside first: a client width of 337 with a bar of 17 gives
        // columns of 40 pixels.
        column.cx = (Rect::ClientOf(list).Width() - GetSystemMetrics(SM_CXVSCROLL)) / kColumns;
        column.pszText = heading.data();
        ListView_InsertColumn(list, index, &column);
        // The first column ignores the format that it is inserted with.
        ListView_SetColumn(list, index, &column);
    }
}

void IconStyleDialog::FillShapeList()
{
    const HWND list = Control(IDC_SHAPE_LIST);
    const int cells = style.type == IconType::Shape ? kShapeCells : style.type == IconType::Font ? kGlyphCells : 0;
    ListView_DeleteAllItems(list);
    // The rows are inserted without any data, because DrawShapeRow derives the cells from the row
    // number alone.
    for (LVITEMA row = {}; row.iItem < cells / kColumns; ++row.iItem)
        ListView_InsertItem(list, &row);
    // Scrolls to the current cell: glyph 0xF084 is cell 100, in row 12. A cell outside the grid
    // leads to the first row.
    if (cells > 0)
        ListView_EnsureVisible(list, GetCurrentCell() < cells ? GetCurrentCell() / kColumns : 0, FALSE);
}

int IconStyleDialog::GetCurrentCell() const
{
    if (style.type == IconType::Shape && style.shapeIndex <= kShapeCells)
        return style.shapeIndex;
    if (style.type == IconType::Font && style.glyph >= kFirstGlyph && style.glyph <= kFirstGlyph + kGlyphCells)
        return style.glyph - kFirstGlyph;
    return 0;
}

void IconStyleDialog::OnMeasureItem(MEASUREITEMSTRUCT& item)
{
    if (item.CtlID == IDC_SHAPE_LIST)
        item.itemHeight = PointsToPixelsY(DC(dialog).Get(), kRowHeightPoints);
}

void IconStyleDialog::OnDrawItem(const DRAWITEMSTRUCT& item)
{
    if (item.CtlID == IDC_SHAPE_LIST)
        DrawShapeRow(item);
    else
        StyleDialog::OnDrawItem(item);
}

void IconStyleDialog::DrawShapeRow(const DRAWITEMSTRUCT& row) const
{
    // Row 2, column 3 is cell 19.
    for (int column = 0; column < kColumns; ++column)
        DrawCell(row.hDC, GetListViewCellRect(row.hwndItem, row.rcItem, column), row.itemID * kColumns + column);
}

void IconStyleDialog::DrawCell(HDC dc, const Rect& cell, int number) const
{
    const DCState state(dc);
    UseOutlineColour(dc, kSilver);
    SetBkColor(dc, kWhite);
    // Reaching one pixel up and one to the right makes neighbouring cells share a grid line
    // instead of drawing two.
    Rectangle(dc, cell.left, cell.top - 1, cell.right + 1, cell.bottom);

    // Candidates keep the chosen type and font but are drawn black on white at one size, so the
    // grid stays readable whatever colour and size the user has picked.
    IconStyle candidate = WithCell(style, number).WithSize(kCandidatePoints).WithHalo(0).WithShade(0);
    candidate.colour = 0;
    candidate.keyColour = kWhite;
    DrawSampleIcon(dc, Rect::Normalized(cell.Inflated(-1)), candidate);

    if (number == GetCurrentCell()) {
        UseSolidColour(dc, kHighlightColour);
        // The colour is combined with the pixels by XOR, so the shape stays visible beneath the
        // highlight. The insets keep it off the grid lines.
        PatBlt(dc, cell.left + 2, cell.top + 1, cell.Width() - 3, cell.Height() - 3, PATINVERT);
    }
}

void IconStyleDialog::OnNotify(const NMHDR& header)
{
    if (header.idFrom != IDC_SHAPE_LIST || header.code != NM_CLICK)
        return;
    // By the row alone: a list without full-row selection reports no item for a click beyond the first column.
    LVHITTESTINFO hit = {};
    hit.pt = reinterpret_cast<const NMITEMACTIVATE&>(header).ptAction;
    // The result is negative for a click below the last row, which is ignored. Otherwise the
    // sub-item is the column.
    if (ListView_SubItemHitTest(header.hwndFrom, &hit) >= 0)
        OnShapeListClick(hit.iItem, hit.iSubItem);
}

void IconStyleDialog::OnShapeListClick(int row, int column)
{
    style = WithCell(style, row * kColumns + column);
    Redraw(IDC_SHAPE_LIST);
    // A click arrives as WM_NOTIFY, after which Dispatch does not refresh, so it is done here.
    Refresh();
}

}  // namespace BRV::Map
