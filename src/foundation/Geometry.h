// Integer window geometry that refuses negative sizes, and the conversion of points (1/72 inch) to pixels.
#pragma once

#include "foundation/Win32.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace BRV::Utilities {

struct Point : POINT {
    constexpr Point(LONG x = 0, LONG y = 0) : POINT{x, y} {}

    friend bool operator==(Point a, Point b) { return a.x == b.x && a.y == b.y; }
    friend Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
    friend Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
};

// The right and bottom edges are outside.
struct Rect : RECT {
    constexpr Rect() : RECT{} {}

    Rect(int left, int top, int width, int height) : RECT{left, top, left + width, top + height}
    {
        if (width < 0)
            throw std::invalid_argument("Rect::Rect width is invalid.");
        if (height < 0)
            throw std::invalid_argument("Rect::Rect height is invalid.");
    }

    // Between two opposite corners, in either order.
    Rect(Point a, Point b) : RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)} {}

    static Rect Normalized(const RECT& r) { return {Point(r.left, r.top), Point(r.right, r.bottom)}; }

    // Empty for a window that does not exist.
    static Rect ClientOf(HWND window)
    {
        Rect client;
        return GetClientRect(window, &client) ? client : Rect();
    }

    int Width() const { return Extent(left, right, "Width is under zero."); }
    int Height() const { return Extent(top, bottom, "Height is under zero."); }

    void SetWidth(int width)
    {
        if (width < 0)
            throw std::invalid_argument("Rect::SetWidth width is invalid.");
        right = left + width;
    }

    void SetHeight(int height)
    {
        if (height < 0)
            throw std::invalid_argument("Rect::SetHeight height is invalid.");
        bottom = top + height;
    }

    Point TopLeft() const { return {left, top}; }
    Point Middle() const { return {(left + right) / 2, (top + bottom) / 2}; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool Contains(Point p) const { return left <= p.x && p.x < right && top <= p.y && p.y < bottom; }

    // Edges that only touch do not overlap.
    bool Overlaps(const Rect& o) const { return right > o.left && left < o.right && bottom > o.top && top < o.bottom; }

    // All zeros when they share no pixel.
    Rect Intersection(const Rect& o) const
    {
        const Rect shared = WithEdges(
            {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)});
        return shared.IsEmpty() ? Rect() : shared;
    }

    // The least rectangle that holds the pixels of both.
    Rect Union(const Rect& o) const
    {
        if (IsEmpty() || o.IsEmpty())
            return IsEmpty() ? o : *this;
        return WithEdges(
            {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right), std::max(bottom, o.bottom)});
    }

    Rect Moved(Point by) const { return WithEdges({left + by.x, top + by.y, right + by.x, bottom + by.y}); }
    Rect Inflated(int by) const { return WithEdges({left - by, top - by, right + by, bottom + by}); }

    friend bool operator==(const Rect& a, const Rect& b) { return EqualRect(&a, &b); }

private:
    static Rect WithEdges(const RECT& edges)
    {
        Rect rect;
        static_cast<RECT&>(rect) = edges;
        return rect;
    }

    // Also refuses a host's rectangle whose size does not fit an int.
    static int Extent(LONG from, LONG to, const char* errorText)
    {
        const auto extent = static_cast<int>(LONGLONG{to} - from);
        if (to < from || extent < 0)
            throw std::logic_error(errorText);
        return extent;
    }
};

// Sizes come from the host unchecked. Held to this, a few of them and a world pixel coordinate add up without overflow.
inline constexpr int kMaxPixels = 1 << 26;

// Truncated.
inline int PointsToPixels(int dotsPerInch, double points)
{
    const double pixels = dotsPerInch * points / 72.0;
    return std::isnan(pixels) ? 0 : static_cast<int>(std::clamp<double>(pixels, -kMaxPixels, kMaxPixels));
}

inline int PointsToPixelsX(HDC dc, double points)
{
    return PointsToPixels(GetDeviceCaps(dc, LOGPIXELSX), points);
}

inline int PointsToPixelsY(HDC dc, double points)
{
    return PointsToPixels(GetDeviceCaps(dc, LOGPIXELSY), points);
}

}  // namespace BRV::Utilities
