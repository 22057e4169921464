// What the four style dialogs share. A dialog binds each control to its working copy once; every change then goes into
// the copy at once, redraws the sample and runs the enabling rules.
#pragma once

#include "dialogs/Dialog.h"
#include "foundation/Geometry.h"
#include "model/Styles.h"

#include <optional>
#include <span>

namespace BRV::Map {

class StyleDialog : public Dialog {
protected:
    using Dialog::Dialog;

    static constexpr int kSizes[] = {8, 10, 12, 14, 18, 24, 36, 48};
    static constexpr int kMinSize = 8;
    static constexpr int kMaxSize = 99;

    // A drop-down list. An index that it lacks selects nothing.
    void BindChoice(int id, std::span<const wchar_t* const> items, std::uint32_t index,
                    std::function<void(std::uint32_t)> apply);

    // A drop-down with an edit field. `apply` gets whatever number the box comes to show, in range or not.
    void BindNumber(int id, std::span<const int> items, int value, std::function<void(int)> apply);

    // The TrueType fonts of a character set, without the vertical ones.
    void BindFont(int id, BYTE charSet, std::string& fontName, std::function<void()> changed = nullptr);

    void BindCheck(int id, Flag& flag);

    // A button that shows a colour and opens the colour chooser.
    void BindColour(int id, COLORREF& colour, std::function<void()> changed = nullptr);

    // Nothing when the text is no number.
    std::optional<int> GetNumber(int id) const;
    bool HasNumber(int id, int least, int most) const;

    // Nothing when no item is selected.
    std::optional<std::string> GetSelectedText(int id) const;

    // Whether a sample can sensibly be drawn at a size or width that may have been typed a moment ago.
    static bool CanPreview(int points) { return points >= 0 && points < 1000; }

    // The background has been filled.
    virtual void DrawSample(HDC dc, const Rect& area) const = 0;
    // The enabling rules.
    virtual void UpdateControls() = 0;

    void OnDrawItem(const DRAWITEMSTRUCT& item) override;
    void Refresh() final;

private:
    struct NumberBox {
        std::function<void(int)> apply;
        std::optional<int> applied;
    };

    std::map<int, const COLORREF*> colourButtons;
    std::map<int, NumberBox> numberBoxes;
};

}  // namespace BRV::Map
