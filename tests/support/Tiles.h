// Tiles that say which they are: by their colour to a test, and in writing to a person. GDI+ must be running.
#pragma once

#include "support/HttpServer.h"

#include <windows.h>

namespace Support {

// Starts GDI+ and COM for a scope, as a host must.
class HostRuntime {
public:
    HostRuntime();
    ~HostRuntime();

private:
    ULONG_PTR token = 0;
};

// Differs between neighbours, and between a tile and its parent.
COLORREF TileColour(int zoom, int x, int y);

std::string MakePng(int width, int height, COLORREF colour, const std::wstring& caption = {});

// Answers ".../zoom/x/y.png".
HttpReply ServeTile(const HttpRequest& request);

// The values are the first field of the class id of GDI+'s encoder.
enum class ImageFormat : DWORD { Bmp = 0x557cf400, Jpeg = 0x557cf401, Png = 0x557cf406 };

std::string Encode(HBITMAP bitmap, ImageFormat format = ImageFormat::Png);

}  // namespace Support
