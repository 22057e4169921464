#include "foundation/GraphicsBuffer.h"

namespace BRV::Utilities {

void GraphicsBuffer::Resize(HWND window, int width, int height)
{
    if (width < 0)
        throw std::invalid_argument("GraphicsBuffer::Resize width is invalid.");
    if (height < 0)
        throw std::invalid_argument("GraphicsBuffer::Resize height is invalid.");

    const DC screen(window);
    auto fresh = std::make_unique<Surface>();
    fresh->bounds = Rect(0, 0, width, height);
    fresh->bitmap.reset(CreateCompatibleBitmap(screen.Get(), width, height));
    fresh->memoryDc.reset(CreateCompatibleDC(screen.Get()));
    SelectObject(fresh->memoryDc.get(), fresh->bitmap.get());
    fresh->graphics = std::make_unique<Gdiplus::Graphics>(fresh->memoryDc.get());
    if (!fresh->bitmap || !fresh->graphics || fresh->graphics->GetLastStatus() != Gdiplus::Ok)
        throw std::runtime_error("GraphicsBuffer::Resize failed.");
    fresh->graphics->SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
    fresh->graphics->SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
    surface = std::move(fresh);
}

void GraphicsBuffer::Fill(COLORREF colour)
{
    FillSolid(DC(GetGraphics()).Get(), GetBounds(), colour);
}

void GraphicsBuffer::CopyTo(HDC target, Point at) const
{
    const DC source(GetGraphics());
    BitBlt(target, at.x, at.y, surface->bounds.Width(), surface->bounds.Height(), source.Get(), 0, 0, SRCCOPY);
}

int GraphicsBuffer::GetBits(BITMAPINFO& info, std::vector<BYTE>& bits) const
{
    const Rect bounds = GetBounds();
    if (bounds.IsEmpty())
        return 0;

    const size_t rowSize = (3 * size_t{static_cast<unsigned>(bounds.Width())} + 3) / 4 * 4;
    bits.resize(rowSize * bounds.Height());
    info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = bounds.Width();
    info.bmiHeader.biHeight = bounds.Height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    info.bmiHeader.biSizeImage = static_cast<DWORD>(bits.size());
    const DC dc(GetGraphics());
    return GetDIBits(dc.Get(), surface->bitmap.get(), 0, bounds.Height(), bits.data(), &info, DIB_RGB_COLORS);
}

}  // namespace BRV::Utilities
