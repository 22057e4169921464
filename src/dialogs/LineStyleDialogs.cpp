/*
 * Copies the given styles into the dialog and binds the controls to the fields of those copies.
 * OnInitDialog makes the bindings, after which the base class writes edits into the copies and
 * calls UpdateControls and DrawSample. Typed widths reach the copy before their range is checked,
 * so the sample has its own limit and the OK button a stricter one.
 */
#include "dialogs/LineStyleDialogs.h"

#include "drawing/Samples.h"
#include "resource.h"

namespace BRV::Map {
namespace {

constexpr int kWidths[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
constexpr int kMinWidth = 1;
constexpr int kMaxWidth = 99;
constexpr int kSampleMarginPoints = 8;

// By LineType and FillType. A border has no arrow, so the item after it moves up by one.
constexpr const wchar_t* kLineTypes[] = {L"なし",     L"実線",     L"破線", L"点線",
                                         L"一点鎖線", L"二点鎖線", L"矢印", L"半透明"};
// Translucent is item 6 here but 7 in the list above; PolygonStyleDialog::OnInitDialog converts
// between the two numberings.
constexpr const wchar_t* kBorderTypes[] = {L"なし", L"実線", L"破線", L"点線", L"一点鎖線", L"二点鎖線", L"半透明"};
constexpr const wchar_t* kFillTypes[] = {L"なし",           L"単色",   L"右上がりの斜線", L"十字",  L"斜めの十字",
                                         L"右下がりの斜線", L"水平線", L"垂直線",         L"半透明"};
constexpr auto kArrow = static_cast<std::uint32_t>(LineType::Arrow);

}  // namespace

PolylineStyleDialog::PolylineStyleDialog(const LineStyle& style) : StyleDialog(IDD_POLYLINE_STYLE), style(style) {}

void PolylineStyleDialog::OnInitDialog()
{
    BindChoice(IDC_TYPE, kLineTypes, static_cast<std::uint32_t>(style.type),
               [this](auto index) { style.type = LineType{index}; });
    BindColour(IDC_LINE_COLOUR, style.colour);
    // The list offers 1 to 10, but the edit field also takes larger widths, up to the 99 that
    // UpdateControls accepts.
    BindNumber(IDC_LINE_WIDTH, kWidths, style.width, [this](int width) { style.width = width; });
}

void PolylineStyleDialog::UpdateControls()
{
    Enable(IDOK, HasNumber(IDC_LINE_WIDTH, kMinWidth, kMaxWidth));
}

void PolylineStyleDialog::DrawSample(HDC dc, const Rect& area) const
{
    // The width may be out of range while the user types, and a huge one would make the sample
    // pointless, so nothing but the background appears then.
    if (CanPreview(style.width))
        DrawSamplePolyline(dc, area, area.Inflated(-PointsToPixelsY(dc, kSampleMarginPoints)), style);
}

PolygonStyleDialog::PolygonStyleDialog(const LineStyle& border, const FillStyle& fill)
    : StyleDialog(IDD_POLYGON_STYLE), border(border), fill(fill)
{
}

void PolygonStyleDialog::OnInitDialog()
{
    const auto borderType = static_cast<std::uint32_t>(border.type);
    // Types past the arrow lose one on the way into the list and regain it in the callback: type 7
    // selects item 6, and choosing item 6 stores type 7. Types below the arrow keep their number
    // both ways.
    BindChoice(IDC_BORDER_TYPE, kBorderTypes, borderType - (borderType >= kArrow),
               [this](auto index) { border.type = LineType{index + (index >= kArrow)}; });
    BindColour(IDC_BORDER_COLOUR, border.colour);
    BindNumber(IDC_BORDER_WIDTH, kWidths, border.width, [this](int width) { border.width = width; });

    BindChoice(IDC_FILL_TYPE, kFillTypes, static_cast<std::uint32_t>(fill.type),
               [this](auto index) { fill.type = FillType{index}; });
    BindColour(IDC_FILL_COLOUR, fill.foreColour);
    BindCheck(IDC_USE_FILL_BACK_COLOUR, fill.useBackColour);
    BindColour(IDC_FILL_BACK_COLOUR, fill.backColour);
}

void PolygonStyleDialog::UpdateControls()
{
    Enable(IDC_FILL_BACK_COLOUR, fill.useBackColour);
    Enable(IDOK, HasNumber(IDC_BORDER_WIDTH, kMinWidth, kMaxWidth));
}

void PolygonStyleDialog::DrawSample(HDC dc, const Rect& area) const
{
    Rect figure = area.Inflated(-PointsToPixelsY(dc, kSampleMarginPoints));
    // Takes a further tenth of the height off the top and bottom, on top of the margin: an area
    // 100 pixels high loses 10 more at either end.
    InflateRect(&figure, 0, -area.Height() / 10);
    if (CanPreview(border.width))
        DrawSamplePolygon(dc, area, figure, border, fill);
}

}  // namespace BRV::Map
