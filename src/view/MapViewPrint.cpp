/*
 * Prints the picture the window last composed, on one page of a printer that the user picks. Print
 * gets a device context from ChoosePrinter, opens the document and the page, and passes the area
 * inside the margins to PrintDC. That copies the front overlay buffer into a bitmap and stretches
 * it to the largest centred fit, so nothing is rendered anew for the printer's resolution.
 */
#include "foundation/Printer.h"
#include "view/MapView.h"

#include <commdlg.h>

namespace BRV::Map {
namespace {

constexpr char kPrintDC[] = "BRV::Map::MapView::PrintDC";

// Null when the user cancels.
Unique<HDC, DeleteDC> ChoosePrinter(HWND owner)
{
    Printer::Choice choice = Printer::GetInstance().TakeChoice();
    PRINTDLGA dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    // The dialog may free or replace both handles, so ownership passes to it here and is taken
    // back from its fields afterwards, also on cancel.
    dialog.hDevMode = choice.devMode.release();
    dialog.hDevNames = choice.devNames.release();
    // With PD_USEDEVMODECOPIESANDCOLLATE the driver makes the copies, so Print sends its page just
    // once.
    dialog.Flags = PD_NOSELECTION | PD_NOPAGENUMS | PD_RETURNDC | PD_USEDEVMODECOPIESANDCOLLATE | PD_HIDEPRINTTOFILE |
                   PD_NOCURRENTPAGE;
    dialog.nMinPage = dialog.nMaxPage = dialog.nCopies = 1;
    const bool confirmed = PrintDlgA(&dialog);

    choice.devMode.reset(dialog.hDevMode);
    choice.devNames.reset(dialog.hDevNames);
    // After an error the choice may name a printer that is gone, and would make every later dialog fail.
    if (confirmed || CommDlgExtendedError() == 0)
        Printer::GetInstance().StoreChoice(std::move(choice));
    return Unique<HDC, DeleteDC>(confirmed ? dialog.hDC : nullptr);
}

// Margins count from the paper's edge, device pixels from the edge of what the printer can reach.
Rect GetPrintArea(HDC dc)
{
    // A margin of 10 mm at 600 dots per inch is 236.2 pixels; with an offset of 100 the inset is
    // 136. A margin inside the strip that the printer can't reach gives 0, not a negative inset.
    const auto inset = [&](double millimetres, int resolution, int offset) {
        return static_cast<int>(
            std::max(GetDeviceCaps(dc, resolution) * millimetres / 25.4 - GetDeviceCaps(dc, offset), 0.0));
    };
    const int left = inset(Printer::marginLeft, LOGPIXELSX, PHYSICALOFFSETX);
    const int top = inset(Printer::marginTop, LOGPIXELSY, PHYSICALOFFSETY);
    const int right = GetDeviceCaps(dc, HORZRES) - inset(Printer::marginRight, LOGPIXELSX, PHYSICALOFFSETX);
    const int bottom = GetDeviceCaps(dc, VERTRES) - inset(Printer::marginBottom, LOGPIXELSY, PHYSICALOFFSETY);
    return {left, top, right - left, bottom - top};
}

// The largest rectangle of the picture's shape, centred in the area. Neither is empty.
Rect Fit(const Rect& picture, const Rect& area)
{
    // In 64 bits, because a product of two sides can exceed an int: 60000 times 40000 is 2.4
    // billion.
    const LONGLONG w = area.Width();
    const LONGLONG h = area.Height();
    // A picture of 800 x 600 in an area of 4000 x 6000 could be 8000 wide by its height, so the
    // width stays 4000. The height becomes 3000, which leaves 1500 above and below.
    const auto width = static_cast<int>(std::min(w, h * picture.Width() / picture.Height()));
    const auto height = static_cast<int>(std::min(h, w * picture.Height() / picture.Width()));
    return {area.left + (area.Width() - width) / 2, area.top + (area.Height() - height) / 2, width, height};
}

}  // namespace

bool MapView::Print(const std::string& documentName)
{
    if (!GetMapStyle()->printable)
        return false;
    const HWND owner = window;
    const auto printer = ChoosePrinter(owner);
    const HDC dc = printer.get();
    const DOCINFOA document = {sizeof document, documentName.c_str(), nullptr, nullptr, 0};
    // The host may have released the map while the dialog was open.
    if (!dc || window != owner || StartDocA(dc, &document) <= 0)
        return false;

    bool printed = false;
    // Covers every exit after StartDocA, exceptions included. It is declared after the printer, so
    // it runs before the device context is deleted.
    const ScopeExit abort([&] {
        if (!printed)
            AbortDoc(dc);
    });
    if (StartPage(dc) <= 0)
        return false;
    const Rect area = GetPrintArea(dc);
    if (!PrintDC(dc, area)) {
        return Fail("BRV::Map::MapView::Print",
                    StrUtl::Format("PrintDC failed. left=%ld, top=%ld, maxWidth=%d, maxHeight=%d", area.left, area.top,
                                   area.Width(), area.Height()));
    }
    // If EndPage fails, EndDoc is skipped and the guard above aborts the job.
    printed = EndPage(dc) > 0 && EndDoc(dc) > 0;
    return printed;
}

bool MapView::PrintDC(HDC dc, const Rect& area)
{
    if (!GetMapStyle()->printable || !(GetDeviceCaps(dc, RASTERCAPS) & RC_STRETCHDIB) || area.IsEmpty())
        return false;

    try {
        BITMAPINFO info;
        std::vector<BYTE> bits;
        // Only the copy is made under the lock; a printer can take its time.
        Lock guard(overlayLock);
        // Size and bits are read under one lock, or a resize in between could make them disagree.
        const Rect picture = overlayBuffer.front.GetBounds();
        const int lines = overlayBuffer.front.GetBits(info, bits);
        guard.Release();
        if (lines == 0) {
            return Fail(kPrintDC, StrUtl::Format("CreateDiBits failed. canvasWidth=%d, canvasHeight=%d",
                                                 picture.Width(), picture.Height()));
        }

        const Rect to = Fit(picture, area);
        const DCState state(dc);
        // The area is in device pixels, and in any other mapping mode these numbers would mean
        // other lengths.
        SetMapMode(dc, MM_TEXT);
        const int copied = StretchDIBits(dc, to.left, to.top, to.Width(), to.Height(), 0, 0, picture.Width(),
                                         picture.Height(), bits.data(), &info, DIB_RGB_COLORS, SRCCOPY);
        if (copied == 0 || static_cast<DWORD>(copied) == GDI_ERROR) {
            return Fail(kPrintDC, StrUtl::Format("StretchDIBits failed. left=%ld, top=%ld, width=%d, height=%d",
                                                 to.left, to.top, to.Width(), to.Height()));
        }
        return true;
    } catch (const std::exception& error) {
        Log::WriteException(kPrintDC, "exception occurred.", error);
        return false;
    }
}

}  // namespace BRV::Map
