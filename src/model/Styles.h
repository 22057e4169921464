// How objects look. Sizes, widths and offsets are in points. The values come from the host unchecked, so an
// enumeration may hold any number; IsStorable tells whether a style is one that the files accept.
#pragma once

#include "foundation/Namespaces.h"
#include "foundation/Win32.h"

#include <cstdint>
#include <string>

namespace BRV::Map {

// Off when 0. Not a bool, because the host gets back the value that it gave.
using Flag = std::uint32_t;

enum class IconType : std::uint32_t { None, Shape, Font, Image };
enum class LabelType : std::uint32_t { None, Text, Rectangle, RoundRectangle };
enum class LineType : std::uint32_t { None, Solid, Dash, Dot, DashDot, DashDotDot, Arrow, Translucent };

enum class FillType : std::uint32_t {
    None,
    Solid,
    RisingDiagonal,
    Cross,
    DiagonalCross,
    FallingDiagonal,
    Horizontal,
    Vertical,
    Translucent
};

// Around the icon, row by row.
enum class LabelPosition : std::uint32_t {
    TopLeft,
    TopCenter,
    TopRight,
    MiddleLeft,
    Center,
    MiddleRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};

// Where a position lies from the icon: -1, 0 or 1 along each axis.
struct Direction {
    int x;
    int y;
};

// Any other number counts as MiddleRight.
Direction ToDirection(LabelPosition position);

inline constexpr std::uint32_t kShapeCount = 22;

template <class Style, class Value> Style With(Style style, Value Style::*field, std::type_identity_t<Value> value)
{
    style.*field = value;
    return style;
}

struct IconStyle {
    IconType type;
    int size;
    COLORREF colour;
    COLORREF keyColour;  // drawn transparent
    Flag halo;
    Flag shade;
    std::uint32_t shapeIndex;
    std::string fontName;
    wchar_t glyph;
    std::string imagePath;

    bool IsStorable() const;

    IconStyle WithSize(int value) const { return With(*this, &IconStyle::size, value); }
    IconStyle WithHalo(Flag value) const { return With(*this, &IconStyle::halo, value); }
    IconStyle WithShade(Flag value) const { return With(*this, &IconStyle::shade, value); }
    IconStyle WithShapeIndex(std::uint32_t value) const { return With(*this, &IconStyle::shapeIndex, value); }
    IconStyle WithGlyph(wchar_t value) const { return With(*this, &IconStyle::glyph, value); }
};

struct LabelStyle {
    LabelType type;
    std::string fontName;
    int fontSize;
    COLORREF textColour;
    COLORREF backColour;
    Flag bold;
    Flag italic;
    Flag halo;
    Flag shade;
    LabelPosition position;
    double offsetX;  // to the right
    double offsetY;  // downwards

    bool IsStorable() const;

    LabelStyle WithFontSize(int value) const { return With(*this, &LabelStyle::fontSize, value); }
    LabelStyle WithPosition(LabelPosition value) const { return With(*this, &LabelStyle::position, value); }
    LabelStyle WithOffsetX(double value) const { return With(*this, &LabelStyle::offsetX, value); }
    LabelStyle WithOffsetY(double value) const { return With(*this, &LabelStyle::offsetY, value); }

    // With the offsets that move the label that far away from the icon.
    LabelStyle WithPositionOffset(double distance) const;
};

struct LineStyle {
    LineType type;
    int width;
    COLORREF colour;

    bool IsStorable() const { return type <= LineType::Translucent && width >= 0; }
};

struct FillStyle {
    FillType type;
    COLORREF foreColour;
    Flag useBackColour;  // between the lines of a hatch
    COLORREF backColour;

    bool IsStorable() const { return type <= FillType::Translucent; }
};

}  // namespace BRV::Map
