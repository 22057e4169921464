// What a window shows, to be checked pixel by pixel or saved.
#pragma once

#include <windows.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace Support {

class Picture {
public:
    // Of a window's client area.
    explicit Picture(HWND window);
    // A bitmap of that size, white until `draw` has drawn on it.
    Picture(int width, int height, const std::function<void(HDC)>& draw);

    // What the screen shows where a window of any process stands.
    static Picture OfScreen(HWND window);

    COLORREF At(int x, int y) const;
    int Count(COLORREF colour, const RECT& area = {0, 0, INT_MAX, INT_MAX}) const;
    // The smallest rectangle that holds every pixel of that colour; empty when there is none.
    RECT Bounds(COLORREF colour) const;
    Picture Crop(const RECT& area) const;
    // As a PNG in the program's folder, for a person to look at.
    void Save(const std::string& name) const;

    bool operator==(const Picture&) const = default;

private:
    int width;
    int height;
    std::vector<DWORD> pixels;
};

}  // namespace Support
