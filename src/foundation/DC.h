// Device contexts that are left as they were found, and fonts sized in points.
#pragma once

#include "foundation/GdiPlus.h"
#include "foundation/Handles.h"

#include <string>

namespace BRV::Utilities {

// Saves the state of a context and restores it at the end of the scope.
class DCState : Noncopyable {
public:
    explicit DCState(HDC hdc);
    ~DCState() { Restore(); }

    void Restore();

private:
    HDC hdc;
    int savedState;
};

// Obtains a context and saves its state; at the end of the scope restores it and gives it back.
class DC : Noncopyable {
public:
    // Of a window, or of the screen for null.
    explicit DC(HWND window);
    // A memory context that is compatible with `source`.
    explicit DC(HDC source);
    // Borrowed from a GDI+ graphics, which must not be drawn on meanwhile.
    explicit DC(Gdiplus::Graphics* graphics);

    HDC Get() const { return owner.get(); }

private:
    enum class Kind { Window, Memory, Graphics };

    struct GiveBack {
        Kind kind;
        HWND window = nullptr;
        Gdiplus::Graphics* graphics = nullptr;

        void operator()(HDC hdc) const;
    };

    DC(HDC hdc, GiveBack giveBack, const char* failureText);

    std::unique_ptr<HDC__, GiveBack> owner;
    DCState state;
};

struct FontEffects {
    bool italic = false;
    bool underline = false;
};

// Null when the font cannot be made.
GdiObjectHolder<HFONT> MakeFont(HDC hdc, const std::string& face, double points, int weight, FontEffects effects = {});

bool FillSolid(HDC hdc, const RECT& rect, COLORREF colour);

// Selects a pen of one pixel and a brush in that colour. Both are stock objects, so there is nothing to delete.
void UseSolidColour(HDC hdc, COLORREF colour);

// The same pen, and no brush.
void UseOutlineColour(HDC hdc, COLORREF colour);

// One line with the selected pen, without its last pixel.
void DrawLine(HDC hdc, POINT from, POINT to);

}  // namespace BRV::Utilities
