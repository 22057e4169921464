/*
 * Ties each GDI context to a scope that saves its state, then restores it and gives the handle
 * back in the way its source needs. The public DC constructors obtain a handle and pass it with a
 * matching GiveBack to the private one, which checks it. The colour helpers leave their pen and
 * brush selected; a DC or DCState around them undoes that.
 */
#include "foundation/DC.h"

#include "foundation/Geometry.h"

#include <stdexcept>

namespace BRV::Utilities {
namespace {

constexpr char kNoCompatibleDc[] = "DC::DC CreateCompatibleDC failed.";

HDC Borrow(Gdiplus::Graphics* graphics)
{
    if (!graphics)
        throw std::invalid_argument("DC::DC graphics is null.");
    return graphics->GetHDC();
}

}  // namespace

DCState::DCState(HDC hdc) : hdc(hdc), savedState(SaveDC(hdc))
{
    if (savedState == 0)
        throw std::runtime_error("DCState::DCState SaveDC failed.");
}

void DCState::Restore()
{
    // Zeroing savedState makes a second call, such as the destructor's after an early Restore, do
    // nothing.
    if (savedState != 0)
        RestoreDC(hdc, std::exchange(savedState, 0));
}

DC::DC(HWND window) : DC(GetDC(window), {.kind = Kind::Window, .window = window}, "DC::DC GetDC failed.") {}

DC::DC(HDC source) : DC(CreateCompatibleDC(source), {.kind = Kind::Memory}, kNoCompatibleDc) {}

DC::DC(Gdiplus::Graphics* graphics)
    : DC(Borrow(graphics), {.kind = Kind::Graphics, .graphics = graphics}, kNoCompatibleDc)
{
}

// state is declared after owner, so it is destroyed first and restores the context before owner
// gives it back. If constructing state throws, owner still returns a handle it holds.
DC::DC(HDC hdc, GiveBack giveBack, const char* failureText)
    : owner(hdc, giveBack), state(hdc ? hdc : throw std::runtime_error(failureText))
{
}

void DC::GiveBack::operator()(HDC hdc) const
{
    switch (kind) {
    case Kind::Window:
        ReleaseDC(window, hdc);
        break;
    case Kind::Memory:
        DeleteDC(hdc);
        break;
    case Kind::Graphics:
        graphics->ReleaseHDC(hdc);
        break;
    }
}

GdiObjectHolder<HFONT> MakeFont(HDC hdc, const std::string& face, double points, int weight, FontEffects effects)
{
    // A negative height asks for the height of the characters, without internal leading.
    return GdiObjectHolder<HFONT>(CreateFontA(
        -PointsToPixelsY(hdc, points), 0, 0, 0, weight, effects.italic, effects.underline, FALSE, DEFAULT_CHARSET,
        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.c_str()));
}

bool FillSolid(HDC hdc, const RECT& rect, COLORREF colour)
{
    const GdiObjectHolder<HBRUSH> brush(CreateSolidBrush(colour));
    return brush && FillRect(hdc, &rect, brush.get());
}

void UseSolidColour(HDC hdc, COLORREF colour)
{
    // Must come first, as it selects the null brush, which the next line replaces.
    UseOutlineColour(hdc, colour);
    SelectObject(hdc, GetStockObject(DC_BRUSH));
    SetDCBrushColor(hdc, colour);
}

void UseOutlineColour(HDC hdc, COLORREF colour)
{
    SelectObject(hdc, GetStockObject(DC_PEN));
    SetDCPenColor(hdc, colour);
    SelectObject(hdc, GetStockObject(NULL_BRUSH));
}

void DrawLine(HDC hdc, POINT from, POINT to)
{
    MoveToEx(hdc, from.x, from.y, nullptr);
    LineTo(hdc, to.x, to.y);
}

}  // namespace BRV::Utilities
