/*
 * Ties dialog controls to variables of the derived dialog. The Bind methods fill a control from
 * its variable and register a command handler that writes the user's choice back. Numbers take a
 * longer path: their handler just marks the box as changed, and Refresh reads the text and calls
 * the box's function. Refresh then redraws the sample and runs the enabling rules, in that order
 * after the numbers, so both see the new values.
 */
#include "dialogs/StyleDialog.h"

#include "foundation/DC.h"
#include "foundation/StrUtl.h"
#include "resource.h"

#include <commdlg.h>
#include <windowsx.h>

namespace BRV::Map {
namespace {

// Called by EnumFontFamiliesExA for the fonts it finds; the parameter carries the combo box to
// fill.
int CALLBACK EnumFontFamExProc(const LOGFONTA* font, const TEXTMETRICA*, DWORD type, LPARAM parameter)
{
    const auto combo = reinterpret_cast<HWND>(parameter);
    const auto* const name = reinterpret_cast<const char*>(reinterpret_cast<const ENUMLOGFONTEXA*>(font)->elfFullName);
    // The exact search from -1 covers the whole list, so a name that is reported more than once is
    // added once.
    if (type == TRUETYPE_FONTTYPE && name[0] != '@' && ComboBox_FindStringExact(combo, -1, name) == CB_ERR)
        ComboBox_AddString(combo, name);
    // Zero would end the enumeration.
    return 1;
}

// Leaves the selection alone when the list lacks the text, as with a width of 25 in a list that
// ends at 10.
void SelectText(HWND combo, const std::string& text)
{
    if (const int index = ComboBox_FindStringExact(combo, -1, text.c_str()); index != CB_ERR)
        ComboBox_SetCurSel(combo, index);
}

bool AskForColour(HWND owner, COLORREF& colour)
{
    // The chooser requires room for 16 custom colours. They live as long as this call, so those
    // the user mixes are not kept.
    COLORREF custom[16] = {};
    CHOOSECOLORA chooser = {};
    chooser.lStructSize = sizeof chooser;
    chooser.hwndOwner = owner;
    chooser.rgbResult = colour;
    chooser.lpCustColors = custom;
    chooser.Flags = CC_RGBINIT | CC_FULLOPEN;
    // False also when the user cancels; the colour then keeps its old value.
    if (!ChooseColorA(&chooser))
        return false;
    colour = chooser.rgbResult;
    return true;
}

}  // namespace

void StyleDialog::BindChoice(int id, std::span<const wchar_t* const> items, std::uint32_t index,
                             std::function<void(std::uint32_t)> apply)
{
    const HWND combo = Control(id);
    for (const wchar_t* item : items)
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    if (index < items.size())
        ComboBox_SetCurSel(combo, index);

    // The lambda outlives this call, so it holds copies of the combo handle and of `apply`. It
    // returns true just when a selection was applied.
    OnCommand(id, [=](int code) {
        const int selected = code == CBN_SELCHANGE ? ComboBox_GetCurSel(combo) : CB_ERR;
        if (selected != CB_ERR)
            apply(selected);
        return selected != CB_ERR;
    });
}

void StyleDialog::BindNumber(int id, std::span<const int> items, int value, std::function<void(int)> apply)
{
    const HWND combo = Control(id);
    for (const int item : items)
        ComboBox_AddString(combo, std::to_string(item).c_str());
    // Sets the text first, because SelectText does nothing for a value that is not in the list.
    SetWindowTextA(combo, std::to_string(value).c_str());
    SelectText(combo, std::to_string(value));
    // The value counts as applied already, so the first Refresh does not call `apply` with what
    // the copy already holds.
    numberBoxes[id] = {std::move(apply), value};

    OnCommand(id, [=, this](int code) {
        // The edit field would follow the list only after this notification.
        if (const auto text = code == CBN_SELCHANGE ? GetSelectedText(id) : std::nullopt)
            SetWindowTextA(combo, text->c_str());
        // Entering the same number again applies it again.
        if (code == CBN_SELCHANGE || code == CBN_EDITCHANGE)
            numberBoxes[id].applied.reset();
        return code == CBN_SELCHANGE || code == CBN_EDITCHANGE || code == CBN_CLOSEUP;
    });
}

void StyleDialog::BindFont(int id, BYTE charSet, std::string& fontName, std::function<void()> changed)
{
    LOGFONTA wanted = {};
    wanted.lfCharSet = charSet;
    EnumFontFamiliesExA(DC(dialog).Get(), &wanted, EnumFontFamExProc, reinterpret_cast<LPARAM>(Control(id)), 0);
    SelectText(Control(id), fontName);

    // `fontName` is captured by reference and must live as long as the handler, which a member of
    // the derived dialog does.
    OnCommand(id, [=, this, &fontName](int code) {
        if (code != CBN_SELCHANGE)
            return false;
        // Keeps the old name if no item is selected.
        fontName = GetSelectedText(id).value_or(fontName);
        if (changed)
            changed();
        return true;
    });
}

// The handler keeps a reference to the flag, so the flag must outlive it.
void StyleDialog::BindCheck(int id, Flag& flag)
{
    CheckDlgButton(dialog, id, flag ? BST_CHECKED : BST_UNCHECKED);
    OnCommand(id, [id, this, &flag](int) {
        flag = IsDlgButtonChecked(dialog, id) == BST_CHECKED;
        return true;
    });
}

void StyleDialog::BindColour(int id, COLORREF& colour, std::function<void()> changed)
{
    // Stores the address and not the colour, so OnDrawItem paints whatever the variable holds at
    // that moment.
    colourButtons[id] = &colour;
    OnCommand(id, [=, this, &colour](int) {
        // `changed` runs after the new colour is stored, and not at all when the chooser is
        // cancelled.
        if (AskForColour(dialog, colour) && changed)
            changed();
        Redraw(id);
        return true;
    });
}

std::optional<int> StyleDialog::GetNumber(int id) const
{
    // Longer text is cut to 1000 characters and stays terminated.
    char shown[1001] = {};
    GetDlgItemTextA(dialog, id, shown, sizeof shown);
    try {
        return StrUtl::ToInt(shown);
    } catch (const std::logic_error&) {
        return std::nullopt;
    }
}

bool StyleDialog::HasNumber(int id, int least, int most) const
{
    const auto number = GetNumber(id);
    return number && *number >= least && *number <= most;
}

std::optional<std::string> StyleDialog::GetSelectedText(int id) const
{
    const HWND combo = Control(id);
    const int index = ComboBox_GetCurSel(combo);
    // CB_ERR stands for a missing selection as well as for a failed length query, so the one test
    // below covers both.
    const int length = index == CB_ERR ? CB_ERR : ComboBox_GetLBTextLen(combo, index);
    if (length == CB_ERR)
        return std::nullopt;
    // A control that holds Unicode may count characters, each of which can take two bytes.
    std::string text(2 * length, '\0');
    ComboBox_GetLBText(combo, index, text.data());
    // Going through c_str() cuts the string at its terminator and drops the unused part of the
    // doubled buffer.
    return text.c_str();
}

void StyleDialog::OnDrawItem(const DRAWITEMSTRUCT& item)
{
    const Rect area = Rect::ClientOf(item.hwndItem);
    if (const auto button = colourButtons.find(item.CtlID); button != colourButtons.end()) {
        FillSolid(item.hDC, area, *button->second);
    } else if (item.CtlID == IDC_SAMPLE) {
        // A static control paints with its parent's DC, which would let a thick line spill over the dialog.
        const DCState state(item.hDC);
        IntersectClipRect(item.hDC, area.left, area.top, area.right, area.bottom);
        // Covers what the previous sample left, since DrawSample paints over what is there.
        FillSolid(item.hDC, area, GetBkColor(item.hDC));
        DrawSample(item.hDC, area);
    }
}

void StyleDialog::Refresh()
{
    // All of them, since a box completes its text from its list without a notification.
    for (auto& [id, box] : numberBoxes) {
        // std::exchange stores the new number and yields the old, so `apply` runs when they
        // differ: 5 applied and 7 shown calls apply(7), and the next Refresh does nothing. Text
        // that is no number stops at the first test and leaves both the copy and `applied` alone.
        if (const auto number = GetNumber(id); number && std::exchange(box.applied, number) != number)
            box.apply(*number);
    }
    Redraw(IDC_SAMPLE);
    UpdateControls();
}

}  // namespace BRV::Map
