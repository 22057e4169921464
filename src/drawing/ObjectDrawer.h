// Draws lines, polygons and labels from their styles. The map, the samples and the dialogs all draw through it, so a
// style looks the same everywhere.
#pragma once

#include "drawing/LabelFonts.h"
#include "foundation/DC.h"
#include "foundation/Geometry.h"
#include "model/Styles.h"

#include <span>

namespace BRV::Map {

// Selected objects are marked by an exclusive-or with this colour, which shows on any background.
inline constexpr COLORREF kHighlightColour = 0xBFBF00;

inline constexpr COLORREF kBlack = 0;
inline constexpr COLORREF kWhite = 0xFFFFFF;
inline constexpr COLORREF kSilver = 0xC0C0C0;

struct ObjectDrawer {
    using Points = std::span<const Point>;

    // Null for the type None. The pen takes the width in points as pixels.
    static std::unique_ptr<Gdiplus::Pen> CreatePen(const LineStyle& style);
    static std::unique_ptr<Gdiplus::Brush> CreateBrush(const FillStyle& style);

    // How far beyond its points a figure can paint, with its arrowhead and its highlight.
    static int GetReach(const LineStyle& style, int dotsPerInch);

    // What lies outside `visible` may be left out. Fewer than two points are logged and give false.
    static bool DrawPolyline(Gdiplus::Graphics& graphics, const LineStyle& style, Points points, const Rect& visible);
    static bool DrawPolygon(Gdiplus::Graphics& graphics, const LineStyle& border, const FillStyle& fill, Points points,
                            const Rect& visible);
    static bool DrawSelectedPolyline(HDC hdc, const LineStyle& style, Points points, const Rect& visible);
    static bool DrawSelectedPolygon(HDC hdc, const LineStyle& border, Points points, const Rect& visible);

    // Relative to the marker's point, like `iconRect`; all zeros when there is nothing to draw. This and DrawLabel are
    // called for thousands of labels in a row, so saving the state of `hdc` is left to the caller.
    static Rect CalcLabelRect(HDC hdc, LabelFonts& fonts, const LabelStyle& style, const std::string& text,
                              const Rect& iconRect);

    // The top left corner of a label of that size that touches the icon on the side of `position`.
    static Point PlaceLabel(LabelPosition position, const Rect& iconRect, int width, int height);

    // It paints nothing outside `labelRect`.
    static void DrawLabel(HDC hdc, LabelFonts& fonts, const LabelStyle& style, const std::string& text,
                          const Rect& labelRect);
};

}  // namespace BRV::Map
