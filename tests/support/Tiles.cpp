#include "support/Tiles.h"

#include <objidl.h>
#include <shlwapi.h>

#include <gdiplus.h>

#include <regex>

namespace Support {

HostRuntime::HostRuntime()
{
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&token, &input, nullptr);
}

HostRuntime::~HostRuntime()
{
    Gdiplus::GdiplusShutdown(token);
    CoUninitialize();
}

COLORREF TileColour(int zoom, int x, int y)
{
    return RGB(200 + x % 5 * 8, 212 + y % 5 * 8, 190 + zoom * 3);
}

std::string Encode(HBITMAP bitmap, ImageFormat format)
{
    const CLSID encoder = {DWORD(format), 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
    Gdiplus::Bitmap image(bitmap, nullptr);
    const std::unique_ptr<Gdiplus::Bitmap> opaque(
        image.Clone(0, 0, INT(image.GetWidth()), INT(image.GetHeight()), PixelFormat24bppRGB));

    IStream* const stream = SHCreateMemStream(nullptr, 0);
    opaque->Save(stream, &encoder, nullptr);
    ULARGE_INTEGER size = {};
    IStream_Size(stream, &size);
    std::string bytes(size.QuadPart, '\0');
    IStream_Reset(stream);
    stream->Read(bytes.data(), size.LowPart, nullptr);
    stream->Release();
    return bytes;
}

std::string MakePng(int width, int height, COLORREF colour, const std::wstring& caption)
{
    const HDC dc = CreateCompatibleDC(nullptr);
    const HBITMAP bitmap = CreateBitmap(width, height, 1, 32, nullptr);
    SelectObject(dc, bitmap);
    RECT bounds = {0, 0, width, height};
    SetDCBrushColor(dc, colour);
    FillRect(dc, &bounds, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(130, 140, 150));
    DrawTextW(dc, caption.c_str(), -1, &bounds, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    DeleteDC(dc);

    std::string bytes = Encode(bitmap);
    DeleteObject(bitmap);
    return bytes;
}

HttpReply ServeTile(const HttpRequest& request)
{
    static const std::regex pattern(R"(/(\d{1,2})/(\d{1,6})/(\d{1,6})\.png)");
    std::smatch match;
    if (!std::regex_search(request.target, match, pattern))
        return {404};

    const int zoom = std::stoi(match[1]), x = std::stoi(match[2]), y = std::stoi(match[3]);
    const std::wstring caption = std::to_wstring(zoom) + L" / " + std::to_wstring(x) + L" / " + std::to_wstring(y);
    return {200, MakePng(256, 256, TileColour(zoom, x, y), caption)};
}

}  // namespace Support
