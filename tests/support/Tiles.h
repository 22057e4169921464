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

// Encodes a GDI bitmap.
std::string ToPng(HBITMAP bitmap);

}  // namespace Support
