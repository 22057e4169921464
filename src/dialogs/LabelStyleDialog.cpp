/*
 * Edits a label's style, in which nine position buttons and one distance box together decide the
 * offsets. GetDistance reduces the stored offsets to the number shown in the box, and
 * WithPositionOffset turns a number back into offsets whenever the box or the position changes. OK
 * is available only while the font size and the distance are within their limits.
 */
#include "dialogs/LabelStyleDialog.h"

#include "drawing/Samples.h"
#include "foundation/StrUtl.h"
#include "resource.h"

#include <climits>

namespace BRV::Map {
namespace {

// By LabelType.
constexpr const wchar_t* kTypes[] = {L"なし", L"背景なし", L"四角形", L"角丸四角形"};

// By LabelPosition.
constexpr int kPositionButtons[] = {IDC_TOP_LEFT,     IDC_TOP_CENTER,  IDC_TOP_RIGHT,     IDC_MIDDLE_LEFT, IDC_CENTER,
                                    IDC_MIDDLE_RIGHT, IDC_BOTTOM_LEFT, IDC_BOTTOM_CENTER, IDC_BOTTOM_RIGHT};

constexpr int kOffsets[] = {0, 4, 8, 12, 16, 20, 24, 28, 32, 36};
constexpr int kMaxOffset = 9999;

int GetDistance(const LabelStyle& style)
{
    // The centre has no direction to measure along, and a value past the last position is treated
    // the same way.
    if (style.position == LabelPosition::Center || style.position > LabelPosition::BottomRight)
        return 0;
    // Offsets of (-12, 5) give 12 for a position with a horizontal part, and 5 for one straight
    // above or below.
    const double distance = std::abs(ToDirection(style.position).x != 0 ? style.offsetX : style.offsetY);
    // Converting a double beyond the range of int is undefined, hence the limit. NaN fails the
    // comparison too and gives INT_MAX.
    return distance < INT_MAX ? static_cast<int>(distance) : INT_MAX;
}

}  // namespace

LabelStyleDialog::LabelStyleDialog(LabelStyle style) : StyleDialog(IDD_LABEL_STYLE), style(std::move(style)) {}

void LabelStyleDialog::OnInitDialog()
{
    BindChoice(IDC_TYPE, kTypes, static_cast<std::uint32_t>(style.type),
               [this](auto index) { style.type = LabelType{index}; });
    BindFont(IDC_FONT, DEFAULT_CHARSET, style.fontName);
    BindNumber(IDC_FONT_SIZE, kSizes, style.fontSize, [this](int size) {
        // A 0 is not taken over, so the style keeps its last size.
        if (size != 0)
            style = style.WithFontSize(size);
    });
    BindColour(IDC_COLOUR, style.textColour);
    BindColour(IDC_BACK_COLOUR, style.backColour);
    BindCheck(IDC_BOLD, style.bold);
    BindCheck(IDC_ITALIC, style.italic);
    BindCheck(IDC_HALO, style.halo);
    BindCheck(IDC_SHADE, style.shade);
    // The running number becomes the enum's value, 0 for the first button and 8 for the last, so
    // the array must keep the enum's order.
    for (std::uint32_t position = 0; const int id : kPositionButtons)
        BindPosition(id, LabelPosition{position++});
    BindNumber(IDC_OFFSET, kOffsets, GetDistance(style),
               [this](int distance) { style = style.WithPositionOffset(distance); });
}

void LabelStyleDialog::BindPosition(int id, LabelPosition position)
{
    CheckDlgButton(dialog, id, style.position == position ? BST_CHECKED : BST_UNCHECKED);
    OnCommand(id, [=, this](int) {
        // A notification from a button that is not checked changes nothing and causes no refresh.
        if (IsDlgButtonChecked(dialog, id) != BST_CHECKED)
            return false;
        // The position goes first, because the distance is then laid out along the new direction.
        style = style.WithPosition(position);
        if (const auto distance = GetNumber(IDC_OFFSET))
            style = style.WithPositionOffset(*distance);
        return true;
    });
}

void LabelStyleDialog::UpdateOkButton()
{
    Enable(IDOK, HasNumber(IDC_FONT_SIZE, kMinSize, kMaxSize) && HasNumber(IDC_OFFSET, 0, kMaxOffset));
}

void LabelStyleDialog::DrawSample(HDC dc, const Rect& area) const
{
    if (CanPreview(style.fontSize))
        DrawSampleLabel(dc, area, style.WithPosition(LabelPosition::Center),
                        StrUtlW::ToMultiByte(L"あいうえお 東京都港区"));
}

}  // namespace BRV::Map
