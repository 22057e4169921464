// The dialog for a marker's icon, with a grid in which the user picks a standard shape or a glyph of a symbol font.
#pragma once

#include "dialogs/StyleDialog.h"

namespace BRV::Map {

class IconStyleDialog final : public StyleDialog {
public:
    explicit IconStyleDialog(IconStyle style);

    const IconStyle& GetStyle() const { return style; }

private:
    void OnInitDialog() override;
    void OnDrawItem(const DRAWITEMSTRUCT& item) override;
    void OnMeasureItem(MEASUREITEMSTRUCT& item) override;
    void OnNotify(const NMHDR& header) override;
    void OnOk() override;
    void UpdateControls() override;
    void DrawSample(HDC dc, const Rect& area) const override;

    void OnStyleChanged(IconType type);
    void OnSizeChanged(int size);
    void OnBrowse();
    void OnShapeListClick(int row, int column);
    void UpdateKeyColour();

    void CreateShapeList();
    void FillShapeList();
    void DrawShapeRow(const DRAWITEMSTRUCT& row) const;
    void DrawCell(HDC dc, const Rect& cell, int number) const;
    int GetCurrentCell() const;

    IconStyle style;
    int lastValidSize = style.size;      // for a type without a size, under which OK does not check the box
    COLORREF savedKeyColour = 0xFFFFFF;  // the image's, kept while the user tries other types
};

}  // namespace BRV::Map
