#include "drawing/LabelFonts.h"

#include "foundation/DC.h"
#include "foundation/Geometry.h"

namespace BRV::Map {
namespace {

// The GDI objects of a process are limited, and the host needs its share.
constexpr size_t kMaxFonts = 64;

}  // namespace

void LabelFonts::Select(HDC hdc, const LabelStyle& style)
{
    const int height = PointsToPixelsY(hdc, style.fontSize);
    const bool bold = style.bold != 0;
    const bool italic = style.italic != 0;
    const auto look = std::tie(height, bold, italic, style.fontName);

    auto at = std::ranges::find_if(entries, [&](const Entry& entry) { return entry.look == look; });
    if (at == entries.end()) {
        auto font = MakeFont(hdc, style.fontName, style.fontSize, bold ? FW_BOLD : FW_NORMAL, {.italic = italic});
        if (!font)
            return;
        at = entries.insert(entries.end(), {look, std::move(font)});
    }
    std::rotate(entries.begin(), at, at + 1);

    // Selecting a font is slow even when it is the selected one.
    if (const HFONT font = entries.front().font.get(); GetCurrentObject(hdc, OBJ_FONT) != font)
        SelectObject(hdc, font);

    // The font that goes is let go first by the context that keeps it.
    if (entries.size() > kMaxFonts) {
        if (measuringDc && GetCurrentObject(measuringDc.get(), OBJ_FONT) == entries.back().font.get())
            SelectObject(measuringDc.get(), GetStockObject(SYSTEM_FONT));
        entries.pop_back();
    }
}

HDC LabelFonts::GetMeasuringDC(Gdiplus::Graphics* like)
{
    if (!measuringDc) {
        const DC surface(like);
        Unique<HDC, DeleteDC> dc(CreateCompatibleDC(surface.Get()));
        GdiObjectHolder<HBITMAP> bitmap(CreateCompatibleBitmap(surface.Get(), 1, 1));
        if (!dc || !bitmap || !SelectObject(dc.get(), bitmap.get()))
            throw std::runtime_error("LabelFonts::GetMeasuringDC failed.");
        measuringBitmap = std::move(bitmap);
        measuringDc = std::move(dc);
    }
    return measuringDc.get();
}

void LabelFonts::Clear()
{
    measuringDc.reset();
    measuringBitmap.reset();
    entries.clear();
}

}  // namespace BRV::Map
