/*
 * Shows layers as rows of an owner-drawn list, in which the user reorders them and switches their
 * flags with check boxes. The edits act on `layers`, where a layer's z-order is both its index and
 * its row. Mouse messages pass from ListSubclassProc to OnListMessage, which tracks the hot and
 * the pressed box and calls Toggle when the button is released over the box where it went down.
 * The move buttons lead to MoveSelection. Drawing reads the layers afresh, so a changed flag needs
 * only a repaint.
 */
#include "dialogs/LayerDialog.h"

#include "foundation/DC.h"
#include "resource.h"

#include <commctrl.h>
#include <uxtheme.h>
#include <vssym32.h>
#include <windowsx.h>

namespace BRV::Map {
namespace {

constexpr struct {
    const wchar_t* heading;
    int width;
    Flag LayerInfo::*flag;
} kColumns[] = {
    {L"名称", 120, nullptr},
    {L"表示", 70, &LayerInfo::visible},
    {L"選択可能", 70, &LayerInfo::selectable},
    {L"ラベル表示", 70, &LayerInfo::showLabel},
};
constexpr int kColumnCount = std::size(kColumns);
constexpr int kBoxPoints = 10;
// The list view takes item -1 as all items when a state is set.
constexpr int kAllRows = -1;

}  // namespace

LayerDialog::LayerDialog(const std::vector<LayerInfo>& mapLayers) : Dialog(IDD_LAYERS)
{
    for (const LayerInfo& layer : mapLayers)
        layers.AddLayer(layer);
}

void LayerDialog::OnInitDialog()
{
    list = Control(IDC_LAYER_LIST);
    // The list's mouse messages do not pass through the dialog procedure, so they are caught at
    // the list itself.
    SetWindowSubclass(list, ListSubclassProc, 0, reinterpret_cast<DWORD_PTR>(this));
    ListView_SetExtendedListViewStyleEx(list, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    for (int index = 0; index < kColumnCount; ++index) {
        LVCOLUMNW column = {};
        column.mask = LVCF_WIDTH | LVCF_TEXT;
        column.cx = kColumns[index].width;
        column.pszText = const_cast<wchar_t*>(kColumns[index].heading);
        // The headings are wide strings, so the wide message is sent directly.
        SendMessageW(list, LVM_INSERTCOLUMNW, index, reinterpret_cast<LPARAM>(&column));
    }
    for (LVITEMA row = {}; row.iItem < std::ssize(layers.GetLayers()); ++row.iItem)
        ListView_InsertItem(list, &row);
    // Needs the rows inserted above, since it sets the text of existing items.
    RefreshItems();

    for (const auto& [id, step] : {std::pair(IDC_MOVE_UP, -1), {IDC_MOVE_DOWN, 1}}) {
        OnCommand(id, [this, by = step](int) {
            MoveSelection(by);
            return true;
        });
    }
}

void LayerDialog::OnNotify(const NMHDR& header)
{
    // A changed selection arrives as a notification, after which Dispatch does not refresh, so the
    // buttons are updated here.
    if (header.idFrom == IDC_LAYER_LIST && header.code == LVN_ITEMCHANGED)
        UpdateButtons();
}

void LayerDialog::UpdateButtons()
{
    for (const int id : {IDC_MOVE_UP, IDC_MOVE_DOWN})
        Enable(id, ListView_GetSelectedCount(list) > 0);
}

// The rows are drawn from the layers; their texts serve keyboard search and screen readers.
void LayerDialog::RefreshItems()
{
    for (const auto& layer : layers.GetLayers())
        ListView_SetItemText(list, layer->zOrder, 0, layer->name.data());
    Redraw(IDC_LAYER_LIST);
}

// The selected rows end as one block, in their order, one place beyond the leading one.
void LayerDialog::MoveSelection(int step)
{
    std::vector<int> rows = GetSelectedRows();
    if (rows.empty())
        return;
    // The row that leads in the direction of the move goes first, so that moving one layer does
    // not shift those still to be moved.
    if (step > 0)
        std::ranges::reverse(rows);

    // With rows 2 and 4 moved up, leading is 1 and they end in rows 1 and 2. Rows 0 and 3 end in 0
    // and 1, because the clamp holds the first one at the edge.
    const int leading = std::clamp<int>(rows.front() + step, 0, std::ssize(layers.GetLayers()) - 1);
    for (int target = leading; const int row : rows) {
        layers.SetZOrder(layers.GetLayers()[row]->id, target);
        // In this order: a moment without a selection would disable the button, which has the focus.
        Select(target, true);
        // A row that already stands at its target, as at the edge, must stay selected.
        Select(row, row == target);
        target -= step;
    }
    ListView_SetItemState(list, leading, LVIS_FOCUSED, LVIS_FOCUSED);
    ListView_EnsureVisible(list, leading, FALSE);
    RefreshItems();
}

void LayerDialog::Toggle(Box box)
{
    // The clicked box alone decides the new value, which all selected rows then take, instead of
    // each flipping its own. A click in an unselected row first makes that row the whole
    // selection.
    const Flag value = !GetSwitch(box);
    if (!ListView_GetItemState(list, box.row, LVIS_SELECTED)) {
        Select(kAllRows, false);
        Select(box.row, true);
    }
    ListView_SetItemState(list, box.row, LVIS_FOCUSED, LVIS_FOCUSED);
    for (const int row : GetSelectedRows())
        GetSwitch({row, box.column}) = value;
}

LRESULT CALLBACK LayerDialog::ListSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                               DWORD_PTR self)
{
    // WM_NCDESTROY is the last message a window gets, so the subclass must be removed by then.
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(window, ListSubclassProc, id);
    bool consumed = false;
    Contain([&] {
        // The point has a meaning for mouse messages only, and OnListMessage reads it for no
        // others. If it throws, consumed stays false and the list handles the message itself.
        consumed =
            reinterpret_cast<LayerDialog*>(self)->OnListMessage(message, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    });
    return consumed ? 0 : DefSubclassProc(window, message, wParam, lParam);
}

bool LayerDialog::OnListMessage(UINT message, Point point)
{
    if (message == WM_MOUSEMOVE) {
        SetHot(FindBox(point));
    } else if (message == WM_LBUTTONDOWN && (pressed = FindBox(point))) {
        // The box counts as hot at once, so it is drawn as pressed even if no mouse move came
        // before.
        hot = pressed;
        Redraw(IDC_LAYER_LIST);
        // With the capture, the release arrives even when the pointer has left the list.
        SetCapture(list);
        // The list does not see this click, so its own handling cannot change the selection.
        return true;
    } else if (message == WM_LBUTTONUP && pressed) {
        // Cleared wherever the button is released, so moving off the box before letting go cancels
        // the click.
        const Box box = *std::exchange(pressed, std::nullopt);
        ReleaseCapture();
        // This only marks the list for painting. The paint comes later and shows what Toggle sets
        // below.
        Redraw(IDC_LAYER_LIST);
        if (FindBox(point) == box) {
            Toggle(box);
            return true;
        }
    }
    return false;
}

void LayerDialog::SetHot(std::optional<Box> box)
{
    if (box == hot)
        return;
    // Braces evaluate from left to right, so the loop gets the old box first and then the new one,
    // and the rows of both are redrawn.
    for (const auto& changed : {std::exchange(hot, box), box}) {
        if (changed)
            ListView_RedrawItems(list, changed->row, changed->row);
    }
}

void LayerDialog::OnDrawItem(const DRAWITEMSTRUCT& item)
{
    const int row = item.itemID;
    const Layer& layer = *layers.GetLayers().at(row);
    const bool isSelected = item.itemState & ODS_SELECTED;
    const DCState state(item.hDC);
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(isSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    SetTextColor(item.hDC, GetSysColor(isSelected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    SetBkMode(item.hDC, TRANSPARENT);
    // For column 0 the label part is needed, as the bounds would cover the whole row.
    Rect name = GetCell({row, 0}, LVIR_LABEL);
    DrawTextA(item.hDC, layer.name.c_str(), -1, &name, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    for (int column = 1; column < kColumnCount; ++column)
        DrawBox(item.hDC, {row, column});
}

void LayerDialog::DrawBox(HDC dc, Box box) const
{
    Rect rect = GetBoxRect(box);
    const bool isOn = GetSwitch(box);
    const Unique<HTHEME, CloseThemeData> theme(OpenThemeData(list, L"BUTTON"));
    // There is no theme when visual styles are off, and the classic check box is drawn instead.
    if (!theme) {
        DrawFrameControl(dc, &rect, DFC_BUTTON, DFCS_BUTTONCHECK | (isOn ? DFCS_CHECKED : 0));
        return;
    }

    // Each value's states run normal, hot, pressed. A pressed box that the pointer has left looks hot.
    const int look = pressed ? (pressed == box) * (hot == box ? 2 : 1) : hot == box;
    // A checked box pressed under the pointer has look 2, and 5 + 2 is CBS_CHECKEDPRESSED. While
    // one box is pressed, the others get 0.
    DrawThemeBackground(theme.get(), dc, BP_CHECKBOX, (isOn ? CBS_CHECKEDNORMAL : CBS_UNCHECKEDNORMAL) + look, &rect,
                        nullptr);
}

Flag& LayerDialog::GetSwitch(Box box) const
{
    // The column must be above 0, since the name's column has a null flag; OnDrawItem and FindBox
    // see to that. The result is a reference through which Toggle writes.
    return *layers.GetLayers().at(box.row).*kColumns[box.column].flag;
}

Rect LayerDialog::GetCell(Box box, int part) const
{
    RECT cell = {};
    ListView_GetSubItemRect(list, box.row, box.column, part, &cell);
    return Rect::Normalized(cell);
}

int LayerDialog::GetCheckBoxSize() const
{
    return PointsToPixelsY(DC(list).Get(), kBoxPoints);
}

Rect LayerDialog::GetBoxRect(Box box) const
{
    const int size = GetCheckBoxSize();
    // DrawBox and FindBox share this rectangle, so the area that reacts is the one drawn. A size
    // of 13 around a middle of 50 runs from 44 to 57.
    const Point middle = GetCell(box, LVIR_BOUNDS).Middle();
    return {middle.x - size / 2, middle.y - size / 2, size, size};
}

std::optional<LayerDialog::Box> LayerDialog::FindBox(Point point) const
{
    LVHITTESTINFO hit = {};
    hit.pt = point;
    // The hit test must be the first value: braces evaluate in order, and it fills in the sub-item
    // that the second value reads.
    const Box box = {ListView_SubItemHitTest(list, &hit), hit.iSubItem};
    const bool isBox =
        box.row >= 0 && box.row < std::ssize(layers.GetLayers()) && box.column > 0 && GetBoxRect(box).Contains(point);
    return isBox ? std::optional(box) : std::nullopt;
}

std::vector<int> LayerDialog::GetSelectedRows() const
{
    std::vector<int> rows;
    // Starting from -1 includes the first row. The rows come out in ascending order, on which
    // MoveSelection relies.
    for (int row = -1; (row = ListView_GetNextItem(list, row, LVNI_SELECTED)) >= 0;)
        rows.push_back(row);
    return rows;
}

void LayerDialog::Select(int row, bool on)
{
    ListView_SetItemState(list, row, on ? LVIS_SELECTED : 0, LVIS_SELECTED);
}

}  // namespace BRV::Map
