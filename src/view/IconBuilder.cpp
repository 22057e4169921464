/*
 * Turns an icon style into a picture: the size is measured and checked first, then a shape, a
 * glyph or an image file is painted with GDI. CreateIcon paints into a 32-bit bitmap, makes the
 * key colour transparent and keeps the result for GDI+. CreateIconBitmap hands over the GDI bitmap
 * as painted. Both go through Measure and Paint, and the background colour that Paint sets on its
 * DC decides what shows through an image.
 */
#include "view/IconBuilder.h"

#include "foundation/Log.h"
#include "foundation/StrUtl.h"
#include "view/ObjectDrawer.h"
#include "view/Shapes.h"

namespace BRV::Map {
namespace {

constexpr char kCreateIcon[] = "BRV::Map::IconBuilder::CreateIcon";
constexpr int kFailurePictureSide = 18;

// 64 MB of pixels. Sizes come from the host unchecked.
constexpr int kMaxSide = 4096;

bool IsIcon(IconType type)
{
    // Names the accepted types, so that None and values outside the enumeration are refused alike.
    return type == IconType::Shape || type == IconType::Font || type == IconType::Image;
}

bool IsBuildable(SIZE size)
{
    // Zero passes; CreateIcon turns such a size into an icon without pixels.
    return size.cx >= 0 && size.cx <= kMaxSide && size.cy >= 0 && size.cy <= kMaxSide;
}

// Null when the file does not load.
std::unique_ptr<Gdiplus::Bitmap> LoadPicture(const IconStyle& style)
{
    auto picture = std::make_unique<Gdiplus::Bitmap>(StrUtl::ToWide(style.imagePath).c_str());
    return picture && picture->GetLastStatus() == Gdiplus::Ok ? std::move(picture) : nullptr;
}

SIZE GetImageSize(const IconStyle& style)
{
    // The file alone decides the size, not style.size. It is loaded again for painting, and if its
    // size has changed by then, TransparentBlt stretches it to the size measured here.
    const auto picture = LoadPicture(style);
    if (!picture)
        return {kFailurePictureSide, kFailurePictureSide};
    return {static_cast<LONG>(picture->GetWidth()), static_cast<LONG>(picture->GetHeight())};
}

// `nominal` is the style's size in pixels, which a glyph may exceed.
SIZE Measure(HDC hdc, const IconStyle& style, SIZE nominal)
{
    if (style.type == IconType::Image)
        return GetImageSize(style);
    // A nominal size out of range goes back unchanged, for the caller to reject.
    if (style.type != IconType::Font || !IsBuildable(nominal))
        return nominal;

    // FW_HEAVY is heavier than the weights that PaintGlyphIcon draws with, so the measured box
    // allows for the widest of them.
    const auto font = MakeFont(hdc, style.fontName, style.size, FW_HEAVY);
    const DCState state(hdc);
    SIZE glyph = {};
    if (font && SelectObject(hdc, font.get()))
        GetTextExtentPoint32W(hdc, &style.glyph, 1, &glyph);
    // Each side takes the larger value: nominal 16 x 16 with a glyph of 12 x 19 gives 16 x 19.
    return {std::max(nominal.cx, glyph.cx), std::max(nominal.cy, glyph.cy)};
}

void PaintGlyphIcon(HDC hdc, int w, int h, const IconStyle& style)
{
    const auto main = MakeFont(hdc, style.fontName, style.size, style.halo ? FW_EXTRALIGHT : FW_NORMAL);
    const auto bold = MakeFont(hdc, style.fontName, style.size, FW_EXTRABOLD);
    const DCState state(hdc);
    // Filled before the fonts are checked, so that without a font the icon is plain key colour and
    // not leftover memory.
    FillSolid(hdc, {0, 0, w, h}, style.keyColour);
    if (!main || !bold)
        return;

    SetBkMode(hdc, TRANSPARENT);
    const auto draw = [&](HFONT font, COLORREF colour, RECT box) {
        SelectObject(hdc, font);
        SetTextColor(hdc, colour);
        // Without DT_NOPREFIX the glyph '&' would be taken for a mnemonic and vanish.
        DrawTextW(hdc, &style.glyph, 1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    };
    // A tenth of the height, at least 1. At h = 24 the shade lies 2 pixels to the right and below.
    // The layers go from back to front: shade, halo, glyph.
    const int t = std::max(1, h / 10);
    if (style.shade)
        draw(bold.get(), kSilver, {t, t, w + t, h + t});
    if (style.halo) {
        // The bold white copies show as a rim around the extra-light glyph drawn last. Below h =
        // 20, t / 2 is 0 and the two copies coincide.
        draw(bold.get(), kWhite, {t / 2, 0, w + t / 2, h});
        draw(bold.get(), kWhite, {0, 0, w - t / 2, h});
    }
    draw(main.get(), style.colour, {0, 0, w, h});
}

// A red cross in a frame, in colours that are never the background's and so never keyed out.
void PaintFailurePicture(HDC hdc, int w, int h)
{
    constexpr COLORREF kRed = 0x0000FF;
    const COLORREF background = GetBkColor(hdc);
    const DCState state(hdc);
    FillSolid(hdc, {0, 0, w, h}, background == kWhite ? 0xFEFFFF : kWhite);
    UseOutlineColour(hdc, background == kRed ? 0x0100FF : kRed);
    DrawLine(hdc, {0, 0}, {w, h});
    DrawLine(hdc, {0, h - 1}, {w, -1});
    Rectangle(hdc, 0, 0, w, h);
}

void PaintImageIcon(HDC hdc, int w, int h, const IconStyle& style)
{
    const auto picture = LoadPicture(style);
    GdiObjectHolder<HBITMAP> bitmap;
    if (picture)
        picture->GetHBITMAP(Gdiplus::Color(0), Out(bitmap));
    if (!bitmap)
        return PaintFailurePicture(hdc, w, h);

    // Shows wherever the image is transparent. For CreateIcon it is the key colour, which
    // PaintPixels then removes; for CreateIconBitmap it is the background of the caller's DC.
    FillSolid(hdc, {0, 0, w, h}, GetBkColor(hdc));
    const DC source(hdc);
    SelectObject(source.Get(), bitmap.get());
    TransparentBlt(hdc, 0, 0, w, h, source.Get(), 0, 0, picture->GetWidth(), picture->GetHeight(), style.keyColour);
}

void Paint(HDC compatibleWith, HBITMAP bitmap, SIZE size, const IconStyle& style, COLORREF background)
{
    const DC dc(compatibleWith);
    SelectObject(dc.Get(), bitmap);
    SetBkColor(dc.Get(), background);
    if (style.type == IconType::Shape)
        DrawShape(dc.Get(), size.cx, size.cy, style);
    else if (style.type == IconType::Font)
        PaintGlyphIcon(dc.Get(), size.cx, size.cy, style);
    else
        PaintImageIcon(dc.Get(), size.cx, size.cy, style);
}

// Painted at 32 bits whatever the screen has, so that the key colour stays exact. It is keyed out here, once, and not
// every time the icon is drawn.
std::vector<Gdiplus::ARGB> PaintPixels(HDC screen, SIZE size, const IconStyle& style)
{
    BITMAPINFO info = {};
    // The negative height puts the top row first, as the GDI+ bitmap in Icon expects. At 32 bits
    // the rows have no padding, so width times height covers all pixels.
    info.bmiHeader = {sizeof info.bmiHeader, size.cx, -size.cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    const GdiObjectHolder<HBITMAP> bitmap(CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap)
        throw std::runtime_error(Log::MakeErrorText(kCreateIcon, "CreateDIBSection failed."));
    Paint(screen, bitmap.get(), size, style, style.keyColour);
    // GDI may still hold drawing calls in its batch; they must be finished before the bits are
    // read directly.
    GdiFlush();

    constexpr Gdiplus::ARGB kOpaque = 0xFF000000;
    const Gdiplus::ARGB key = ToColor(style.keyColour).GetValue();
    const auto* const first = static_cast<const Gdiplus::ARGB*>(bits);
    std::vector<Gdiplus::ARGB> pixels(first, first + size.cx * size.cy);
    // GDI does not maintain the alpha byte, so it is set before comparing. With a white key,
    // 0x00FFFFFF becomes 0 and 0x00FF0000 becomes 0xFFFF0000. Alpha is thus either 0 or full,
    // which is also valid as premultiplied colour.
    for (Gdiplus::ARGB& pixel : pixels)
        pixel = (pixel | kOpaque) == key ? 0 : pixel | kOpaque;
    return pixels;
}

}  // namespace

Icon::Icon(SIZE size, std::vector<Gdiplus::ARGB> pixels) : size(size), pixels(std::move(pixels))
{
    if (!this->pixels.empty()) {
        // The bitmap uses the vector's memory without copying it, so `pixels` must not be resized
        // and must outlive `image`. `this->` matters: the parameter of the same name has been
        // moved from.
        image = std::make_unique<Gdiplus::Bitmap>(size.cx, size.cy, size.cx * sizeof(Gdiplus::ARGB),
                                                  PixelFormat32bppPARGB, reinterpret_cast<BYTE*>(this->pixels.data()));
    }
}

void Icon::Draw(Gdiplus::Graphics& graphics, Point topLeft) const
{
    if (image) {
        // The explicit sizes in pixels keep GDI+ from scaling by the bitmap's resolution.
        graphics.DrawImage(image.get(), Gdiplus::Rect(topLeft.x, topLeft.y, size.cx, size.cy), 0, 0, size.cx, size.cy,
                           Gdiplus::UnitPixel);
    }
}

SIZE IconBuilder::MeasureIcon(const IconStyle& style)
{
    if (!IsIcon(style.type))
        throw std::invalid_argument(Log::MakeErrorText(kCreateIcon, "iconType is invalid."));

    const DC screen(HWND{});
    const HDC hdc = screen.Get();
    const SIZE size = Measure(hdc, style, {PointsToPixelsX(hdc, style.size), PointsToPixelsY(hdc, style.size)});
    if (!IsBuildable(size))
        throw std::invalid_argument(Log::MakeErrorText(kCreateIcon, "icon size is invalid."));
    return size;
}

std::unique_ptr<Icon> IconBuilder::CreateIcon(const IconStyle& style)
{
    const SIZE size = MeasureIcon(style);
    // CreateDIBSection would fail for an empty size, so painting is skipped.
    const bool isEmpty = size.cx == 0 || size.cy == 0;
    return std::make_unique<Icon>(size,
                                  isEmpty ? std::vector<Gdiplus::ARGB>() : PaintPixels(DC(HWND{}).Get(), size, style));
}

GdiObjectHolder<HBITMAP> IconBuilder::CreateIconBitmap(HDC hdc, const IconStyle& style)
{
    if (!IsIcon(style.type))
        return nullptr;

    // The vertical resolution serves for both sides, so the nominal size is square; MeasureIcon
    // converts each direction on its own.
    const int side = PointsToPixelsY(hdc, style.size);
    const SIZE size = Measure(hdc, style, {side, side});
    GdiObjectHolder<HBITMAP> bitmap(IsBuildable(size) ? CreateCompatibleBitmap(hdc, size.cx, size.cy) : nullptr);
    if (bitmap)
        Paint(hdc, bitmap.get(), size, style, GetBkColor(hdc));
    return bitmap;
}

}  // namespace BRV::Map
