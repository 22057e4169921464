/*
 * Draws the shape that a style's index picks from a table, on a background of the key colour. A
 * table entry gets a Painter, which derives margins and offsets from the icon's width and paints a
 * primitive up to three times: as shade, as halo and in the style's colour. The order matters,
 * because each layer covers part of the one before. Primitives know nothing of colours and use
 * whatever pen and brush the Painter has set.
 */
#include "drawing/Shapes.h"

#include "drawing/ObjectDrawer.h"
#include "geodesy/Angles.h"

#include <array>
#include <vector>

namespace BRV::Map {
namespace {

using std::numbers::sqrt3;

// The cast drops the fraction, so this rounds halves up for values from zero on: 2.5 gives 3.
int Round(double value)
{
    return static_cast<int>(value + 0.5);
}

// Edges in pixels. A positive Inset shrinks the box on all sides, and Moved shifts it to the lower
// right.
struct Box {
    int l, t, r, b;

    int MiddleX() const { return (l + r) / 2; }
    Box Inset(int by) const { return {l + by, t + by, r - by, b - by}; }
    Box Moved(int by) const { return {l + by, t + by, r + by, b + by}; }
};

// ---- Primitives. Each draws with the selected pen and brush; a "rim" is the slightly larger form for a halo.

void Fill(HDC hdc, std::initializer_list<Point> points)
{
    const std::vector<POINT> corners(points.begin(), points.end());
    ::Polygon(hdc, corners.data(), static_cast<int>(corners.size()));
}

void FillBetween(HDC hdc, const Box& x)
{
    Fill(hdc, {{x.l, x.t}, {x.r, x.t}, {x.r, x.b}, {x.l, x.b}});
}

// GDI leaves out the right and bottom edges, so a box from 2 to 18 reaches pixel 17. The same goes
// for Ellipse and RoundRect, while a polygon's outline touches its corners.
void Square(HDC hdc, const Box& x)
{
    Rectangle(hdc, x.l, x.t, x.r, x.b);
}

void Circle(HDC hdc, const Box& x)
{
    Ellipse(hdc, x.l, x.t, x.r, x.b);
}

auto RoundedSquare(int corner)
{
    return [corner](HDC hdc, const Box& x) { RoundRect(hdc, x.l, x.t, x.r, x.b, corner, corner); };
}

void Diamond(HDC hdc, const Box& x)
{
    // Both halves use the same rounded size to stay symmetric. A width of 15 gives 8, so the right
    // corner lies 16 from the left one.
    const int hw = Round((x.r - x.l) / 2.0);
    const int hh = Round((x.b - x.t) / 2.0);
    Fill(hdc, {{x.l + hw, x.t}, {x.l + 2 * hw, x.t + hh}, {x.l + hw, x.t + 2 * hh}, {x.l, x.t + hh}});
}

// Equilateral, with its apex on the box's top edge (direction 1) or bottom edge (direction -1).
template <int direction, bool isRim> void Triangle(HDC hdc, const Box& x)
{
    // The half is cut back when two of them would leave the box: a width of 15 gives 8, then 7,
    // and the base is 14 wide with the apex exactly above its middle.
    int half = Round((x.r - x.l) / 2.0);
    if (x.l + 2 * half > x.r)
        --half;
    const int middle = x.l + half;
    const int right = x.l + 2 * half;
    const int apex = direction > 0 ? x.t : x.b;
    // The height follows from the width alone, as 7 * sqrt3 = 12 for a half of 7. The opposite
    // edge of the box is not consulted.
    const int base = apex + direction * Round(sqrt3 * half);
    const int inner = base - direction;
    const int outer = base + direction;
    // The rim widens the apex to one pixel on either side and the base line by one pixel above and
    // below.
    if (isRim)
        Fill(hdc, {{middle + 1, apex}, {right, inner}, {right, outer}, {x.l, outer}, {x.l, inner}, {middle - 1, apex}});
    else
        Fill(hdc, {{middle, apex}, {right, base}, {x.l, base}});
}

constexpr auto TriangleUp = Triangle<1, false>;
constexpr auto TriangleUpRim = Triangle<1, true>;
constexpr auto TriangleDown = Triangle<-1, false>;
constexpr auto TriangleDownRim = Triangle<-1, true>;

// In the order of drawing, which joins every second point.
std::array<Point, 5> GetStarPoints(const Box& x)
{
    const int radius = Round((x.r - x.l) / 2.0);
    // `c` serves as the centre's x and y, so the box must have equal left and top. Painter's outer
    // box and those made from it by Inset and Moved have.
    const int c = x.l + radius;
    // The lower points lie 36 degrees from the vertical, the side points 18 degrees above the
    // horizontal. A radius of 10 gives (6, 8) and (10, 3).
    const Point foot(Round(radius * std::sin(ToRadians(36))), Round(radius * std::cos(ToRadians(36))));
    const Point arm(Round(radius * std::cos(ToRadians(18))), Round(radius * std::sin(ToRadians(18))));
    return {
        {{c, x.t}, {c + foot.x, c + foot.y}, {c - arm.x, c - arm.y}, {c + arm.x, c - arm.y}, {c - foot.x, c + foot.y}}};
}

void Star(HDC hdc, const Box& x)
{
    const auto p = GetStarPoints(x);
    // The star's outline crosses itself, and the alternate mode would leave the pentagon in its
    // middle empty.
    const int previousMode = SetPolyFillMode(hdc, WINDING);
    Fill(hdc, {p[0], p[1], p[2], p[3], p[4]});
    SetPolyFillMode(hdc, previousMode);
}

void StarRim(HDC hdc, const Box& x)
{
    const auto p = GetStarPoints(x);
    const Point dx(1, 0), dy(0, 1);
    // Each corner appears twice, shifted one pixel to opposite sides, so the strokes spread around
    // the star's lines. A polyline has no interior, and a filled star needs Star as well.
    const POINT line[] = {p[0] + dx, p[1] + dx, p[1] - dx, p[2] + dy, p[2] - dy,
                          p[3] - dy, p[3] + dy, p[4] + dx, p[4] - dx, p[0] - dx};
    ::Polyline(hdc, line, std::size(line));
}

template <bool isRim> void Hexagram(HDC hdc, const Box& x)
{
    // The triangles are narrowed so that their points lie on one circle. For a box of 16 the half
    // is 7 and the height 12, so each triangle spans three quarters of the box, one from the top
    // and one from the bottom.
    const int half = Round(sqrt3 * (x.r - x.l) * 0.25);
    const Box narrowed = {x.MiddleX() - half, x.t, x.MiddleX() + half, x.b};
    Triangle<1, isRim>(hdc, narrowed);
    Triangle<-1, isRim>(hdc, narrowed);
}

// The offsets of the lines that make one thick: 0, 1, -1, 1, -2, 2, -3, ...
int Spread(int i)
{
    return i == 0 ? 0 : (i % 2 ? 1 : -1) * std::max(1, i / 2);
}

auto PlusLines(int thickness)
{
    return [thickness](HDC hdc, const Box& x) {
        for (int i = 0; i < thickness; ++i) {
            // The offsets run 0, -1, 1, -2, 2, so a thickness of 3 is the middle line with one on
            // each side.
            const int offset = i % 2 ? -(i / 2) - 1 : i / 2;
            const Point middle(x.MiddleX() + offset, (x.t + x.b) / 2 + offset);
            DrawLine(hdc, {middle.x, x.t}, {middle.x, x.b});
            DrawLine(hdc, {x.l, middle.y}, {x.r, middle.y});
        }
    };
}

auto CrossLines(int thickness)
{
    return [thickness](HDC hdc, const Box& x) {
        // The half width is used for both axes, which suits a square box. Shifting the middle
        // sideways alone is enough to thicken diagonal lines.
        const int q = (x.r - x.l) / 2;
        for (int i = 0; i < thickness; ++i) {
            const Point middle(x.l + q + Spread(i), x.t + q);
            for (const Point arm : {Point(-q, -q), Point(q, -q), Point(-q, q), Point(q, q)})
                DrawLine(hdc, middle, middle + arm);
        }
    };
}

template <bool isRim> void Pennant(HDC hdc, const Box& x)
{
    const int height = x.b - x.t;
    const int cx = x.MiddleX();
    const int poleLines = std::max(1, (x.r - x.l) / 9) + (isRim ? 3 : 0);
    for (int i = 0; i < poleLines; ++i) {
        // The signs are opposite so that the rim shows on both sides. At a width of 18 the pole
        // has two lines, at 0 and -1, and the rim's five cover -2 to 1.
        const int pole = isRim ? cx + Spread(i) : cx - Spread(i);
        DrawLine(hdc, {pole, x.t}, {pole, x.b});
    }
    // The cloth is a triangle with a third of the height. At 18 it is 6 high with its tip 3 down,
    // and in the rim 8 high with its tip 4 down.
    const int cloth = height / 3 + (isRim ? 2 : 0);
    Fill(hdc, {{cx, x.t}, {cx + cloth, x.t + height / 6 + (isRim ? 1 : 0)}, {cx, x.t + cloth}});
}

template <bool isRim> void PennantOnBase(HDC hdc, const Box& x)
{
    const int height = x.b - x.t;
    Pennant<isRim>(hdc, x);
    // The base takes the lower 4/9 of the box, and half of it in the rim: 8 and 9 pixels of 18.
    Rectangle(hdc, x.l, x.b - (isRim ? height / 2 : 4 * height / 9), x.r, x.b);
}

// `grow` pixels larger on every side than the house of that box.
void GrownHouse(HDC hdc, const Box& x, int ridgeX, int grow)
{
    // In a box of 30 by 30, a is 5, e is 6 and g is 3: the roof ends 15 below the top, the walls
    // stand 6 in from the sides and the chimney is 3 wide.
    const int a = (x.b - x.t) / 6;
    const int e = (x.r - x.l) / 5;
    const int g = e / 2;
    const int eaves = x.t + a + (x.b - x.t) / 3;
    // The ridge rises by twice `grow`, since moving a sloping edge outwards lifts its peak by more
    // than that distance.
    Fill(hdc, {{ridgeX, x.t + a - 2 * grow}, {x.r + grow, eaves + grow}, {x.l - grow, eaves + grow}});
    FillBetween(hdc, {x.l + e - grow, eaves, x.r - e + grow, x.b - a + grow});
    FillBetween(hdc, {x.r - e - 2 * g - grow, x.t - grow, x.r - e - g + grow, eaves});
}

void House(HDC hdc, const Box& x)
{
    GrownHouse(hdc, x, x.MiddleX(), 0);
}

auto ThickPlus(int barWidth)
{
    return [barWidth](HDC hdc, const Box& x) {
        // The inset rounds down, so a bar can come out wider than asked: 5 in a box of 16 gives an
        // inset of 5 and a bar of 6. It is at least 1, so that the arms stay apart.
        const int e = std::max(1, (x.r - x.l - barWidth) / 2);
        FillBetween(hdc, {x.l + e, x.t, x.r - e, x.b});
        FillBetween(hdc, {x.l, x.t + e, x.r, x.b - e});
    };
}

auto Both(auto first, auto second)
{
    // Captured by copy, because the result outlives the arguments.
    return [=](HDC hdc, const Box& x) {
        first(hdc, x);
        second(hdc, x);
    };
}

// ---- How the copies of a primitive make a shape: a silver shade to the lower right, a white halo, then the colour.

struct Painter {
    HDC hdc;
    int w;
    int h;
    const IconStyle& style;

    // Members are initialised in order, so `d` must stay before those derived from it. A width of
    // 24 gives d = 2, an outer box from 2 to 22, and 1 for both the halo's width and the shade's
    // offset.
    int d = std::max(1, w / 10);  // the margin, and the unit of all insets
    Box outer = {d, d, w - d, h - d};
    int haloWidth = style.halo ? std::max(1, Round(d / 3.0)) : 0;
    int shadeOffset = std::max(1, Round(2 * d / 3.0));

    void Solid(COLORREF colour, auto primitive, const Box& box) const
    {
        UseSolidColour(hdc, colour);
        primitive(hdc, box);
    }

    void Outline(COLORREF colour, auto primitive, const Box& box) const
    {
        UseOutlineColour(hdc, colour);
        primitive(hdc, box);
    }

    void Layered(auto shade, auto halo, auto main) const
    {
        if (style.shade)
            Solid(kSilver, shade, outer.Moved(shadeOffset));
        if (style.halo)
            Solid(kWhite, halo, outer);
        // The coloured copy shrinks by the halo's width, which leaves a white edge even when all
        // layers use the same primitive.
        Solid(style.colour, main, outer.Inset(haloWidth));
    }

    void Layered(auto primitive) const { Layered(primitive, primitive, primitive); }

    // Nothing is inset here, so the halo shows only if its primitive is wider than the main one.
    // That is what the rims are for.
    void Outlined(auto shade, auto halo, auto main) const
    {
        if (style.shade)
            Outline(kSilver, shade, outer.Moved(1));
        if (style.halo)
            Outline(kWhite, halo, outer);
        Outline(style.colour, main, outer);
    }

    void OutlinedTriangle(auto triangle, auto rim) const
    {
        // The halo's rim covers much of a shade moved by 1, so a second one goes further out.
        if (style.shade && style.halo)
            Outline(kSilver, triangle, outer.Moved(2));
        Outlined(triangle, rim, triangle);
    }

    void FilledTriangle(auto triangle) const
    {
        Layered(triangle);
        // Drawn last and at full size, around the colour that Layered has inset.
        if (style.halo)
            Outline(kWhite, triangle, outer);
    }

    void Ring(auto ring, auto hole, int smallestFilled = 20) const
    {
        // Below this width there is no room for a filled ring with a hole, so an outline is drawn.
        if (w < smallestFilled)
            return ThinRing(ring);

        const int o = style.halo ? std::max(1, d / 3) : 0;
        if (style.shade)
            Solid(kSilver, ring, {3 * d / 2 + o, 3 * d / 2 + o, w - d / 2 + o, h - d / 2 + o});
        if (style.halo)
            Solid(kWhite, ring, outer);
        Solid(style.colour, ring, outer.Inset(o));

        Box inner = outer.Inset(d);
        if (style.shade) {
            Solid(kSilver, hole, inner);
            // The hole is first painted silver and then again with its left and top moved in,
            // which leaves a strip of shade inside the ring. With d = 3 the hole starts at 6 and
            // the second one at 7.
            inner.l = inner.t = 5 * d / 2;
        }
        // The hole gets the key colour, like the background, so it is left out along with it when
        // the icon is copied.
        Solid(style.keyColour, hole, inner);
    }

    void ThinRing(auto ring) const
    {
        const int o = style.halo ? 1 : 0;
        if (style.shade)
            Outline(kSilver, ring, {2 * d + o, 2 * d + o, w, h});
        if (style.halo)
            Outline(kWhite, ring, outer);
        Outline(style.colour, ring, outer.Inset(o));
    }
};

void PaintPlus(Painter p)
{
    // Two more lines put one on each side of the plus: with d = 2 the halo covers offsets -2 to 1
    // and the plus -1 to 0.
    const auto behind = PlusLines(p.style.halo ? p.d + 2 : p.d);
    p.Layered(behind, behind, PlusLines(p.d));
}

void PaintCross(Painter p)
{
    // The Painter is a copy, so changing it affects this icon alone, but it must happen before
    // Layered reads it.
    p.haloWidth = p.style.halo ? std::max(1, Round(p.d / 5.0)) : 0;
    // At least 3 lines for the halo, because 2 would lie at 0 and 1 and show on one side only.
    p.Layered(CrossLines(p.d), CrossLines(std::max(2 * p.d, 3)), CrossLines(p.d));
}

void PaintHouse(Painter p)
{
    // Layered hands the halo the outer box, so the rim insets it itself to surround exactly the
    // house that is painted next, one pixel larger.
    const auto rim = [&](HDC hdc, const Box& x) { GrownHouse(hdc, x.Inset(p.haloWidth), p.w / 2, 1); };
    const auto main = [&](HDC hdc, const Box& x) {
        // Without its outline the coloured house covers less, which leaves more of the halo
        // visible.
        if (p.style.halo)
            SelectObject(hdc, GetStockObject(NULL_PEN));
        House(hdc, x);
    };
    p.Layered(House, rim, main);
}

void PaintThickPlus(Painter p)
{
    // A bar is a third of the outer box: 24 / 3 = 8 for a width of 30. The halo then has a bar of
    // 8 + 2 = 10.
    const int bar = std::max(1, (p.w - 2 * p.d) / 3);
    p.shadeOffset = std::max(1, Round(p.d / 3.0));
    p.Layered(ThickPlus(bar + p.shadeOffset + p.haloWidth), ThickPlus(bar + 2 * p.haloWidth), ThickPlus(bar));
}

// By shape index.
constexpr void (*kShapes[])(Painter) = {
    [](Painter p) { p.Ring(Square, Square); },
    [](Painter p) { p.Ring(RoundedSquare(3 * p.d), RoundedSquare(2 * p.d)); },
    [](Painter p) { p.Ring(Diamond, Diamond); },
    [](Painter p) { p.Ring(Circle, Circle, 21); },
    [](Painter p) { p.OutlinedTriangle(TriangleUp, TriangleUpRim); },
    [](Painter p) { p.OutlinedTriangle(TriangleDown, TriangleDownRim); },
    [](Painter p) { p.Outlined(StarRim, StarRim, Star); },
    [](Painter p) { p.Outlined(Hexagram<true>, Hexagram<true>, Hexagram<false>); },
    [](Painter p) { p.Layered(Square); },
    [](Painter p) { p.Layered(RoundedSquare(3 * p.d)); },
    [](Painter p) { p.Layered(Diamond); },
    [](Painter p) { p.Layered(Circle); },
    [](Painter p) { p.FilledTriangle(TriangleUp); },
    [](Painter p) { p.FilledTriangle(TriangleDown); },
    [](Painter p) { p.Layered(Both(Star, StarRim), Both(Star, StarRim), Star); },
    [](Painter p) {
        const auto behind = Both(Hexagram<false>, Hexagram<true>);
        p.Layered(behind, behind, Hexagram<false>);
    },
    PaintPlus,
    PaintCross,
    [](Painter p) { p.Layered(PennantOnBase<false>, PennantOnBase<true>, PennantOnBase<false>); },
    [](Painter p) { p.Layered(p.style.halo ? Pennant<true> : Pennant<false>, Pennant<true>, Pennant<false>); },
    PaintHouse,
    PaintThickPlus,
};
// Ties the table to the range that DrawShape checks. A new shape needs both an entry here and a
// higher count.
static_assert(std::size(kShapes) == kShapeCount);

}  // namespace

void DrawShape(HDC hdc, int width, int height, const IconStyle& style)
{
    const DCState state(hdc);
    FillSolid(hdc, {0, 0, width, height}, style.keyColour);
    // An index beyond the table leaves just the key colour, so the icon is blank.
    if (style.shapeIndex < kShapeCount)
        kShapes[style.shapeIndex]({hdc, width, height, style});
}

}  // namespace BRV::Map
