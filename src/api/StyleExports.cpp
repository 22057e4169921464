// The style dialogs, and samples of styles for the host's own controls.
#include "api/Frame.h"
#include "api/Records.h"
#include "drawing/Samples.h"

namespace {

// Runs a dialog on the styles of the records, and writes them back when the user confirms.
int EditStyles(const char* name, HMAP handle, HWND owner, auto show, auto*... records)
{
    // The handle must lead to a map, since the dialog is shown by a method of Map; `show` points
    // to that method.
    return WithMap(name, handle, 0, [&](Map& map) {
        // Comes first because ToStyle dereferences each record, and because no dialog should open
        // for a call that cannot be completed.
        RequirePointers(records...);
        // The styles are taken by value, so the dialog works on copies and a cancelled dialog
        // leaves the host's records as they were.
        const auto edit = [&](auto... styles) {
            const bool confirmed = (map.*show)(owner, styles...);
            // Both packs expand in step: the first style goes to the first record, the second
            // style to the second.
            if (confirmed)
                (ToRecord(styles, *records), ...);
            return confirmed;
        };
        // Overloading picks ToStyle by the type of each record, which lets one template serve one
        // record or several.
        return edit(ToStyle(*records)...);
    });
}

// Where a line's points must lie for all of its width to stay inside the rectangle.
RECT GetFigure(HDC hdc, const Rect& rect, const LineStyle& style)
{
    // With a width of 6 pixels, half is 3, and a rectangle from 0 to 100 gives points from 3 to
    // 96. The extra 1 is needed because a rectangle's right and bottom edges lie just outside it.
    const int half = PointsToPixelsY(hdc, style.width) / 2;
    return {rect.left + half, rect.top + half, rect.right - half - 1, rect.bottom - half - 1};
}

}  // namespace

int LMR_ShowIconStyleDialog(HMAP handle, HWND owner, LMR_IconStyle* style)
{
    return EditStyles(__func__, handle, owner, &Map::ShowIconStyleDialog, style);
}

int LMR_ShowLabelStyleDialog(HMAP handle, HWND owner, LMR_LabelStyle* style)
{
    return EditStyles(__func__, handle, owner, &Map::ShowLabelStyleDialog, style);
}

int LMR_ShowPolylineStyleDialog(HMAP handle, HWND owner, LMR_LineStyle* style)
{
    return EditStyles(__func__, handle, owner, &Map::ShowPolylineStyleDialog, style);
}

int LMR_ShowPolygonStyleDialog(HMAP handle, HWND owner, LMR_LineStyle* line, LMR_FillStyle* fill)
{
    return EditStyles(__func__, handle, owner, &Map::ShowPolygonStyleDialog, line, fill);
}

int LMR_CreateIconBitmap(HMAP handle, HWND window, const LMR_IconStyle* style, HBITMAP* bitmap)
{
    return WithMap(__func__, handle, 0, [&](Map&) {
        RequirePointers(window, style, bitmap);
        // A window that is gone has no context, which the attempt to save its state reports.
        const HDC hdc = GetDC(window);
        // Declared before the DCState, so it runs after it: the state ends while the context is
        // still held, also when an exception leaves this block.
        const ScopeExit release([&] { ReleaseDC(window, hdc); });
        const DCState state(hdc);
        auto icon = IconBuilder::CreateIconBitmap(hdc, ToStyle(*style));
        // Without an icon, *bitmap stays untouched. Otherwise release() gives up ownership, and
        // the bitmap belongs to the host.
        if (!icon)
            return 0;
        *bitmap = icon.release();
        return 1;
    });
}

int LMR_DrawSampleIcon(HDC hdc, const RECT* rect, const LMR_IconStyle* style)
{
    // A sample needs no map, only a context and the records, so there is no handle to resolve.
    return Framed(__func__, 0, [&] {
        RequirePointers(hdc, rect, style);
        return DrawSampleIcon(hdc, Rect::Normalized(*rect), ToStyle(*style));
    });
}

int LMR_DrawSampleLabel(HDC hdc, const RECT* rect, const LMR_LabelStyle* style, const char* text)
{
    return Framed(__func__, 0, [&] {
        RequirePointers(hdc, rect, style, text);
        return DrawSampleLabel(hdc, Rect::Normalized(*rect), ToStyle(*style), text);
    });
}

int LMR_DrawSamplePolyline(HDC hdc, const RECT* rect, const LMR_LineStyle* style)
{
    return Framed(__func__, 0, [&] {
        RequirePointers(hdc, rect, style);
        const Rect area = Rect::Normalized(*rect);
        // Converted once, as the width serves both the inset of the figure and the drawing.
        const LineStyle line = ToStyle(*style);
        return DrawSamplePolyline(hdc, area, GetFigure(hdc, area, line), line);
    });
}

int LMR_DrawSamplePolygon(HDC hdc, const RECT* rect, const LMR_LineStyle* line, const LMR_FillStyle* fill)
{
    return Framed(__func__, 0, [&] {
        RequirePointers(hdc, rect, line, fill);
        const Rect area = Rect::Normalized(*rect);
        const LineStyle border = ToStyle(*line);
        // Only the border's width decides the inset.
        return DrawSamplePolygon(hdc, area, GetFigure(hdc, area, border), border, ToStyle(*fill));
    });
}
