// The fonts of the labels that were last drawn or measured, one for each look. Making a font costs more than drawing a
// label with it.
#pragma once

#include "foundation/Handles.h"
#include "model/Styles.h"

#include <tuple>
#include <vector>

namespace BRV::Map {

// It must outlive the DC or DCState under which its fonts are selected.
class LabelFonts {
public:
    void Select(HDC hdc, const LabelStyle& style);

private:
    struct Entry {
        std::tuple<int, bool, bool, std::string> look;  // the height in pixels, bold, italic and the face
        GdiObjectHolder<HFONT> font;
    };

    std::vector<Entry> entries;  // the most recently used first
};

}  // namespace BRV::Map
