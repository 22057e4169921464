// The dialog for a marker's label. The user enters one distance; the style gets the pair of offsets that moves the
// label that far away from the icon.
#pragma once

#include "dialogs/StyleDialog.h"

namespace BRV::Map {

class LabelStyleDialog final : public StyleDialog {
public:
    explicit LabelStyleDialog(LabelStyle style);

    const LabelStyle& GetStyle() const { return style; }

private:
    void OnInitDialog() override;
    void UpdateControls() override { UpdateOkButton(); }
    void DrawSample(HDC dc, const Rect& area) const override;

    void UpdateOkButton();
    void BindPosition(int id, LabelPosition position);

    LabelStyle style;
};

}  // namespace BRV::Map
