// The dialogs for a polyline's style, and for a polygon's border and fill.
#pragma once

#include "dialogs/StyleDialog.h"

namespace BRV::Map {

// Works on its own copy, so the caller's style stays as it was until the caller fetches the result
// with GetStyle.
class PolylineStyleDialog final : public StyleDialog {
public:
    explicit PolylineStyleDialog(const LineStyle& style);

    // The reference points into the dialog, so copy the style if it must outlive it.
    const LineStyle& GetStyle() const { return style; }

private:
    void OnInitDialog() override;
    void UpdateControls() override;
    void DrawSample(HDC dc, const Rect& area) const override;

    LineStyle style;
};

// Holds border and fill as separate copies, which the caller reads back through the two getters.
class PolygonStyleDialog final : public StyleDialog {
public:
    PolygonStyleDialog(const LineStyle& border, const FillStyle& fill);

    const LineStyle& GetBorder() const { return border; }
    const FillStyle& GetFill() const { return fill; }

private:
    void OnInitDialog() override;
    void UpdateControls() override;
    void DrawSample(HDC dc, const Rect& area) const override;

    LineStyle border;
    FillStyle fill;
};

}  // namespace BRV::Map
