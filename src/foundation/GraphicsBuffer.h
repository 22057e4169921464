// Off-screen surfaces in the screen's format, for GDI+ and, through a borrowed DC, for GDI. They do not lock.
#pragma once

#include "foundation/DC.h"
#include "foundation/Geometry.h"

#include <memory>
#include <vector>

namespace BRV::Utilities {

class GraphicsBuffer {
public:
    // A new surface with undefined pixels. Images drawn scaled onto it take the nearest neighbour.
    void Resize(HWND window, int width, int height);

    bool IsSetUp() const { return surface != nullptr; }
    Rect GetBounds() const { return surface ? surface->bounds : Rect(); }

    // Null until the first Resize.
    Gdiplus::Graphics* GetGraphics() const { return surface ? surface->graphics.get() : nullptr; }

    void Fill(COLORREF colour);
    void CopyTo(HDC target, Point at) const;

    // The pixels as a bottom-up DIB of 24 bits. Gives the number of scan lines, 0 for an empty surface.
    int GetBits(BITMAPINFO& info, std::vector<BYTE>& bits) const;

private:
    // Destroyed from the bottom up, the only order in which each is free to go.
    struct Surface {
        Rect bounds;
        GdiObjectHolder<HBITMAP> bitmap;
        Unique<HDC, DeleteDC> memoryDc;
        std::unique_ptr<Gdiplus::Graphics> graphics;
    };

    std::unique_ptr<Surface> surface;
};

struct DoubleBuffer {
    GraphicsBuffer front;
    GraphicsBuffer back;

    void Swap() { std::swap(front, back); }
};

}  // namespace BRV::Utilities
