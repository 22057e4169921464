// The fonts of the labels that were last drawn or measured, one for each look, and a context to measure labels on.
// Making a font costs more than drawing a label with it, and under Wine selecting one into a surface of the screen's
// format costs more than measuring a label with it.
#pragma once

#include "foundation/GdiPlus.h"
#include "foundation/Handles.h"
#include "foundation/Noncopyable.h"
#include "model/Styles.h"

#include <tuple>
#include <vector>

namespace BRV::Map {

// It must outlive the DC or DCState under which its fonts are selected.
class LabelFonts : Noncopyable {
public:
    ~LabelFonts() { Clear(); }

    void Select(HDC hdc, const LabelStyle& style);

    // A memory context in the format of the surface of `like`, made on the first call, which throws as a DC of a null
    // graphics does. It keeps the last font measured with selected, so that measuring one label after another selects
    // nothing.
    HDC GetMeasuringDC(Gdiplus::Graphics* like);

    void Clear();

private:
    struct Entry {
        std::tuple<int, bool, bool, std::string> look;  // the height in pixels, bold, italic and the face
        GdiObjectHolder<HFONT> font;
    };

    std::vector<Entry> entries;  // the most recently used first
    Unique<HDC, DeleteDC> measuringDc;
    GdiObjectHolder<HBITMAP> measuringBitmap;
};

}  // namespace BRV::Map
