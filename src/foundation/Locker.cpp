#include "foundation/Locker.h"

#include <shlwapi.h>

namespace BRV::Utilities {

SharedImage MakeImageLocker(std::unique_ptr<Gdiplus::Image> image)
{
    return std::make_shared<Locker<Gdiplus::Image>>(std::move(image));
}

std::unique_ptr<Gdiplus::Image> DecodeImage(std::string_view bytes)
{
    const ComPtr<IStream> stream(
        SHCreateMemStream(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(bytes.size())));
    if (!stream)
        return nullptr;
    // GDI+ allocates its objects itself and reports a failure as null.
    std::unique_ptr<Gdiplus::Bitmap> image(Gdiplus::Bitmap::FromStream(stream.get()));
    // It may have read only the header so far. Asking for a pixel makes it decode the rest.
    Gdiplus::Color pixel;
    if (!image || image->GetLastStatus() != Gdiplus::Ok || image->GetPixel(0, 0, &pixel) != Gdiplus::Ok)
        return nullptr;
    return image;
}

}  // namespace BRV::Utilities
