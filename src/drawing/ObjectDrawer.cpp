/*
 * Turns styles into GDI+ pens and brushes, and points into clipped figures. A figure is cut to the
 * visible area, widened for the pen, before it is stroked or filled. Highlights of selected
 * figures are drawn with GDI in exclusive-or mode instead. For labels, CalcLabelRect finds the
 * rectangle that DrawLabel later fills, and the two must agree on the padding, the font and the
 * test for having a label at all.
 */
#include "drawing/ObjectDrawer.h"

#include "drawing/Clipping.h"
#include "foundation/Log.h"

#include <numbers>

namespace BRV::Map {
namespace {

using Points = ObjectDrawer::Points;

constexpr BYTE kHalfTransparent = 0x80;
constexpr int kHighlightExtraWidth = 2;
constexpr int kLabelPadding = 4;

// Widths and font sizes come from the host unchecked, and far beyond these the system stalls or runs out of memory.
constexpr int kMaxLineWidth = 2000;
constexpr int kMaxFontSize = 1000;

// A period is the sum of the dashes and gaps of GDI+'s pattern: 3 + 1 for Dash, 1 + 1 for Dot, 3 +
// 1 + 1 + 1 for DashDot. Solid must stay first, because GetDashes falls back on the first entry.
constexpr struct Dashes {
    LineType type;
    Gdiplus::DashStyle gdiPlusStyle;
    int period;  // in pen widths
} kDashes[] = {
    {LineType::Solid, Gdiplus::DashStyleSolid, 0},
    {LineType::Dash, Gdiplus::DashStyleDash, 4},
    {LineType::Dot, Gdiplus::DashStyleDot, 2},
    {LineType::DashDot, Gdiplus::DashStyleDashDot, 6},
    {LineType::DashDotDot, Gdiplus::DashStyleDashDotDot, 8},
};

// GDI+ calls the lines from the upper right to the lower left backward, and these are the rising
// ones.
constexpr std::pair<FillType, Gdiplus::HatchStyle> kHatches[] = {
    {FillType::RisingDiagonal, Gdiplus::HatchStyleBackwardDiagonal},
    {FillType::Cross, Gdiplus::HatchStyleCross},
    {FillType::DiagonalCross, Gdiplus::HatchStyleDiagonalCross},
    {FillType::FallingDiagonal, Gdiplus::HatchStyleForwardDiagonal},
    {FillType::Horizontal, Gdiplus::HatchStyleHorizontal},
    {FillType::Vertical, Gdiplus::HatchStyleVertical},
};

// Types that are not in the table, such as Arrow and Translucent, are drawn solid.
const Dashes& GetDashes(LineType type)
{
    const auto at = std::ranges::find(kDashes, type, &Dashes::type);
    return at == std::end(kDashes) ? kDashes[0] : *at;
}

int GetWidth(const LineStyle& style)
{
    return std::clamp(style.width, 0, kMaxLineWidth);
}

// Three times the line's width but at least 10 points: a width of 2 gives 10, a width of 5 gives
// 15.
int GetBarbLength(const LineStyle& style, int dotsPerInch)
{
    return PointsToPixels(dotsPerInch, std::max(3 * GetWidth(style), 10));
}

// A cut line must end, and a cut polygon run, far enough outside for no part of the pen to show.
Rect GetClipArea(const Rect& visible, int penWidth)
{
    constexpr int kSlack = 16;
    return visible.Inflated(penWidth + kSlack);
}

// The two barbs, which leave the tip at 45 degrees on either side of the last segment that has a length.
void AddArrowhead(std::vector<Run>& runs, Points points, int barbLength, const Rect& area)
{
    const Point tip = points.back();
    // Repeated end points are skipped, as they give no direction: for (0,0), (10,0), (10,0) this
    // finds (0,0). If all points are the same there is no arrowhead.
    const auto before = std::find_if(points.rbegin(), points.rend(), [&](Point p) { return p != tip; });
    if (before == points.rend())
        return;

    const double dx = before->x - tip.x;
    const double dy = before->y - tip.y;
    // Scales the vector from the tip back along the line to the barb's length. With the tip at
    // (100,0), the point before at (0,0) and a length of 10, k is 0.1 and the barbs end at (93,-7)
    // and (93,7).
    const double k = barbLength / std::sqrt(dx * dx + dy * dy);
    for (const double angle : {std::numbers::pi / 4, -std::numbers::pi / 4}) {
        const Point barb[] = {tip, tip + Point(static_cast<LONG>((std::cos(angle) * dx - std::sin(angle) * dy) * k),
                                               static_cast<LONG>((std::sin(angle) * dx + std::cos(angle) * dy) * k))};
        std::ranges::move(ClipPolyline(barb, area, 0), std::back_inserter(runs));
    }
}

std::vector<Run> ClipForPen(const LineStyle& style, Points points, const Rect& area)
{
    // The last argument is the length of one dash pattern in pixels: 4 * 3 = 12 for Dash at width
    // 3, and 0 for a solid line. A width of 0 counts as 1, so that a dashed line keeps a period.
    return ClipPolyline(points, area, GetDashes(style.type).period * std::max(GetWidth(style), 1));
}

// As one path, so that a translucent line is no darker where it crosses itself.
void StrokeRuns(Gdiplus::Graphics& graphics, const Gdiplus::Pen& pen, const std::vector<Run>& runs)
{
    Gdiplus::GraphicsPath path(Gdiplus::FillModeAlternate);
    for (const Run& run : runs) {
        // Without a new figure GDI+ would join the end of one run to the start of the next by a
        // line.
        path.StartFigure();
        path.AddLines(run.data(), static_cast<INT>(run.size()));
    }
    if (!runs.empty())
        graphics.DrawPath(&pen, &path);
}

std::vector<POINT> ToGdiPoints(const Run& run)
{
    std::vector<POINT> points(run.size());
    std::ranges::transform(run, points.begin(), [](const Gdiplus::PointF& p) {
        // Rounded to the nearest pixel, since a plain cast would pull cut points towards zero.
        return POINT{std::lround(p.X), std::lround(p.Y)};
    });
    return points;
}

bool HasEnoughPoints(const char* method, Points points)
{
    // Fail writes the log entry, and its false becomes the result.
    return points.size() >= 2 || Fail(method, "point size is small.");
}

LineStyle ToHighlight(const LineStyle& style)
{
    // The highlight is solid whatever the line's type. The width is clamped before the addition,
    // so a huge one cannot overflow.
    return {LineType::Solid, GetWidth(style) + kHighlightExtraWidth, kHighlightColour};
}

GdiObjectHolder<HPEN> CreateGdiPen(HDC hdc, const LineStyle& highlight)
{
    const LOGBRUSH brush = {BS_SOLID, highlight.colour, 0};
    // With no flags for caps and joins a geometric pen has round ones, like the pens of CreatePen.
    // Its width is converted from points to pixels.
    return GdiObjectHolder<HPEN>(
        ExtCreatePen(PS_GEOMETRIC | PS_SOLID, PointsToPixelsX(hdc, GetWidth(highlight)), &brush, 0, nullptr));
}

// CalcLabelRect and DrawLabel both ask this, so a label without a rectangle is not painted either.
// A font size beyond the limit in either direction drops the label and is not clamped.
bool HasLabel(const LabelStyle& style, const std::string& text)
{
    return style.type != LabelType::None && !text.empty() && style.fontSize >= -kMaxFontSize &&
           style.fontSize <= kMaxFontSize;
}

void DrawLabelBackground(HDC hdc, const LabelStyle& style, const Rect& r)
{
    // Other types have no background, and their text stands directly on what is there.
    if (style.type != LabelType::Rectangle && style.type != LabelType::RoundRectangle)
        return;
    UseSolidColour(hdc, style.backColour);
    if (style.type == LabelType::Rectangle)
        PatBlt(hdc, r.left, r.top, r.Width(), r.Height(), PATCOPY);
    else
        RoundRect(hdc, r.left, r.top, r.right, r.bottom, r.Height() / 2, r.Height() / 2);
}

}  // namespace

std::unique_ptr<Gdiplus::Pen> ObjectDrawer::CreatePen(const LineStyle& style)
{
    if (style.type == LineType::None)
        return nullptr;
    const BYTE alpha = style.type == LineType::Translucent ? kHalfTransparent : 0xFF;
    auto pen = std::make_unique<Gdiplus::Pen>(ToColor(style.colour, alpha), static_cast<float>(GetWidth(style)));
    if (pen) {
        pen->SetLineJoin(Gdiplus::LineJoinRound);
        pen->SetStartCap(Gdiplus::LineCapRound);
        pen->SetEndCap(Gdiplus::LineCapRound);
        pen->SetDashStyle(GetDashes(style.type).gdiPlusStyle);
    }
    return pen;
}

std::unique_ptr<Gdiplus::Brush> ObjectDrawer::CreateBrush(const FillStyle& style)
{
    if (style.type == FillType::None)
        return nullptr;
    // Hatches are tried first. A type that is not among them becomes a solid brush, half
    // transparent for Translucent.
    for (const auto& [type, hatch] : kHatches) {
        if (type == style.type) {
            // Without a background colour the gaps between the hatch lines have an alpha of 0 and
            // show what lies below.
            const Gdiplus::Color back = style.useBackColour ? ToColor(style.backColour) : ToColor(kWhite, 0);
            return std::make_unique<Gdiplus::HatchBrush>(hatch, ToColor(style.foreColour), back);
        }
    }
    const BYTE alpha = style.type == FillType::Translucent ? kHalfTransparent : 0xFF;
    return std::make_unique<Gdiplus::SolidBrush>(ToColor(style.foreColour, alpha));
}

int ObjectDrawer::GetReach(const LineStyle& style, int dotsPerInch)
{
    // An upper bound for any line type, since the barbs are counted even without an arrow and the
    // highlight with its full width, though only half lies on either side. A width of 1 gives 10 +
    // 3 points, converted to pixels.
    return GetBarbLength(style, dotsPerInch) + PointsToPixels(dotsPerInch, ToHighlight(style).width);
}

bool ObjectDrawer::DrawPolyline(Gdiplus::Graphics& graphics, const LineStyle& style, Points points, const Rect& visible)
{
    if (!HasEnoughPoints("BRV::Map::ObjectDrawer::DrawPolyline", points))
        return false;
    // A line of type None paints nothing but still counts as a success.
    if (const auto pen = CreatePen(style)) {
        const Rect area = GetClipArea(visible, GetWidth(style));
        std::vector<Run> runs = ClipForPen(style, points, area);
        // The barbs come from the uncut points, so the arrowhead keeps its place and direction
        // when the last segment is clipped. The temporary DC is gone at the end of this statement,
        // which it must be before GDI+ draws on the graphics again.
        if (style.type == LineType::Arrow)
            AddArrowhead(runs, points, GetBarbLength(style, GetDeviceCaps(DC(&graphics).Get(), LOGPIXELSX)), area);
        StrokeRuns(graphics, *pen, runs);
    }
    return true;
}

bool ObjectDrawer::DrawPolygon(Gdiplus::Graphics& graphics, const LineStyle& border, const FillStyle& fill,
                               Points points, const Rect& visible)
{
    if (!HasEnoughPoints("BRV::Map::ObjectDrawer::DrawPolygon", points))
        return false;

    const Rect area = GetClipArea(visible, GetWidth(border));
    // The fill uses the cut polygon, because its extra edges run outside the visible area. The
    // border is treated separately below.
    const Run inside = ClipPolygon(points, area);
    const auto count = static_cast<INT>(inside.size());
    if (const auto brush = CreateBrush(fill); brush && count > 0)
        graphics.FillPolygon(brush.get(), inside.data(), count, Gdiplus::FillModeWinding);

    const auto pen = CreatePen(border);
    // With no point outside, the border can be drawn as a closed polygon, which gives its first
    // corner a proper join.
    if (pen && std::ranges::all_of(points, [&](Point p) { return area.Contains(p); })) {
        graphics.DrawPolygon(pen.get(), inside.data(), count);
    } else if (pen) {
        // The cut polygon has another length, which would move the dashes.
        std::vector<Point> closed(points.begin(), points.end());
        // Repeating the first point adds the closing side, which a polyline lacks.
        closed.push_back(points.front());
        StrokeRuns(graphics, *pen, ClipForPen(border, closed, area));
    }
    return true;
}

bool ObjectDrawer::DrawSelectedPolyline(HDC hdc, const LineStyle& style, Points points, const Rect& visible)
{
    if (!HasEnoughPoints("BRV::Map::ObjectDrawer::DrawSelectedPolyline", points))
        return false;

    const LineStyle highlight = ToHighlight(style);
    // The highlight's pen is measured in device pixels, so the margin is converted too.
    const Rect area = GetClipArea(visible, PointsToPixelsX(hdc, highlight.width));
    std::vector<Run> runs = ClipPolyline(points, area, 0);
    if (style.type == LineType::Arrow)
        AddArrowhead(runs, points, GetBarbLength(style, GetDeviceCaps(hdc, LOGPIXELSX)), area);

    const auto pen = CreateGdiPen(hdc, highlight);
    // Declared after the pen, so the old pen is back in the context before this one is deleted.
    const DCState state(hdc);
    SelectObject(hdc, pen.get());
    // Under exclusive-or, drawing the same highlight a second time restores the pixels.
    SetROP2(hdc, R2_XORPEN);
    // One path, so that no pixel is inverted twice.
    BeginPath(hdc);
    // Polyline ignores the current position, so the runs stay separate figures in the path.
    for (const Run& run : runs)
        ::Polyline(hdc, ToGdiPoints(run).data(), static_cast<int>(run.size()));
    EndPath(hdc);
    StrokePath(hdc);
    return true;
}

bool ObjectDrawer::DrawSelectedPolygon(HDC hdc, const LineStyle& border, Points points, const Rect& visible)
{
    if (!HasEnoughPoints("BRV::Map::ObjectDrawer::DrawSelectedPolygon", points))
        return false;

    const LineStyle highlight = ToHighlight(border);
    const Run inside = ClipPolygon(points, GetClipArea(visible, PointsToPixelsX(hdc, highlight.width)));
    const auto pen = CreateGdiPen(hdc, highlight);
    const DCState state(hdc);
    UseSolidColour(hdc, kHighlightColour);
    // Selected after UseSolidColour, so that this pen is the one in force for the outline.
    SelectObject(hdc, pen.get());
    SetROP2(hdc, R2_XORPEN);
    ::Polygon(hdc, ToGdiPoints(inside).data(), static_cast<int>(inside.size()));
    return true;
}

Rect ObjectDrawer::CalcLabelRect(HDC hdc, LabelFonts& fonts, const LabelStyle& style, const std::string& text,
                                 const Rect& iconRect)
{
    if (!HasLabel(style, text))
        return {};

    // The text must be measured with the font that DrawLabel selects later, or it would not fit
    // the rectangle.
    fonts.Select(hdc, style);
    Rect extent;
    DrawTextA(hdc, text.c_str(), -1, &extent, DT_CALCRECT);

    // DrawTextA's extent leaves out how far slanted letters lean over its edge. A size of 20
    // points adds 7 points of width.
    const int slant = style.italic ? PointsToPixelsX(hdc, 0.35 * style.fontSize) : 0;
    // The text's extent is capped before the padding is added on both sides. DrawLabel takes the
    // padding off again.
    const int width = std::min(extent.Width(), kMaxPixels) + 2 * PointsToPixelsX(hdc, kLabelPadding) + slant;
    const int height = std::min(extent.Height(), kMaxPixels) + 2 * PointsToPixelsY(hdc, kLabelPadding);
    const Point offset(PointsToPixelsX(hdc, style.offsetX), PointsToPixelsY(hdc, style.offsetY));
    const Point corner = PlaceLabel(style.position, iconRect, width, height) + offset;
    return {corner.x, corner.y, width, height};
}

Point ObjectDrawer::PlaceLabel(LabelPosition position, const Rect& iconRect, int width, int height)
{
    // A side of -1 puts the label before the icon, 1 after it and 0 centres it. For an icon from
    // 10 to 30 and a size of 40 the label starts at -30, 30 or 20 - 20 = 0. The two axes are
    // worked out independently.
    const auto place = [](int side, int iconStart, int iconEnd, int size) {
        return side < 0 ? iconStart - size : side > 0 ? iconEnd : (iconStart + iconEnd) / 2 - size / 2;
    };
    const Direction direction = ToDirection(position);
    return {place(direction.x, iconRect.left, iconRect.right, width),
            place(direction.y, iconRect.top, iconRect.bottom, height)};
}

void ObjectDrawer::DrawLabel(HDC hdc, LabelFonts& fonts, const LabelStyle& style, const std::string& text,
                             const Rect& labelRect)
{
    if (!HasLabel(style, text))
        return;
    DrawLabelBackground(hdc, style, labelRect);

    fonts.Select(hdc, style);
    // Opaque text would erase the shade and halo copies drawn just before it.
    SetBkMode(hdc, TRANSPARENT);
    const Rect textRect = labelRect.Inflated(-PointsToPixelsY(hdc, kLabelPadding));
    // DrawTextA clips to the rectangle it gets, so this moves along with the text. The shifts are
    // at most 2 pixels and use up part of the padding.
    const auto draw = [&](COLORREF colour, Point shift) {
        Rect shifted = textRect.Moved(shift);
        SetTextColor(hdc, colour);
        DrawTextA(hdc, text.c_str(), -1, &shifted, 0);
    };

    if (style.shade)
        draw(kSilver, style.halo ? Point(2, 2) : Point(1, 1));
    if (style.halo) {
        // Four diagonal copies make the white edge, and the text itself must come last to lie on
        // top.
        for (const Point shift : {Point(-1, -1), Point(1, -1), Point(-1, 1), Point(1, 1)})
            draw(kWhite, shift);
    }
    draw(style.textColour, {});
}

}  // namespace BRV::Map
