/*
 * Turns an icon style into a bitmap in three steps: load the image if there is one, measure, and
 * paint. CreateIcon measures for the screen, paints on a 32-bit canvas and replaces the key colour
 * with transparent pixels, which Icon::Draw later skips. CreateIconBitmap shares the measuring and
 * painting but paints on a bitmap that matches the caller's DC. The same loaded picture serves
 * both steps, so the size fits what is painted.
 */
#include "drawing/IconBuilder.h"

#include "drawing/ObjectDrawer.h"
#include "drawing/Shapes.h"
#include "foundation/Log.h"
#include "foundation/StrUtl.h"

#include <emmintrin.h>

namespace BRV::Map {
namespace {

constexpr char kCreateIcon[] = "BRV::Map::IconBuilder::CreateIcon";
constexpr int kFailurePictureSide = 18;

// 64 MB of pixels. Sizes come from the host unchecked.
constexpr int kMaxSide = 4096;

bool IsIcon(IconType type)
{
    return type == IconType::Shape || type == IconType::Font || type == IconType::Image;
}

// Zero passes: such an icon is valid and has no pixels.
bool IsBuildable(SIZE size)
{
    return size.cx >= 0 && size.cx <= kMaxSide && size.cy >= 0 && size.cy <= kMaxSide;
}

// Null for a style that is no image, and when the file does not load.
std::unique_ptr<Gdiplus::Bitmap> LoadPicture(const IconStyle& style)
{
    if (style.type != IconType::Image)
        return nullptr;
    auto picture = std::make_unique<Gdiplus::Bitmap>(StrUtl::ToWide(style.imagePath).c_str());
    // GDI+ reports a failed load through the status and not by an exception, so it is turned into
    // null here.
    return picture && picture->GetLastStatus() == Gdiplus::Ok ? std::move(picture) : nullptr;
}

SIZE GetImageSize(Gdiplus::Bitmap* picture)
{
    if (!picture)
        return {kFailurePictureSide, kFailurePictureSide};
    return {static_cast<LONG>(picture->GetWidth()), static_cast<LONG>(picture->GetHeight())};
}

// `nominal` is the style's size in pixels, which a glyph may exceed.
SIZE Measure(HDC hdc, const IconStyle& style, Gdiplus::Bitmap* picture, SIZE nominal)
{
    // An image keeps its own pixel size; the size in the style has no effect on it.
    if (style.type == IconType::Image)
        return GetImageSize(picture);
    // An unbuildable nominal size goes back as it is, before a font is made from it, and the
    // caller's own check then rejects it.
    if (style.type != IconType::Font || !IsBuildable(nominal))
        return nominal;

    // Heavier than the weights that PaintGlyphIcon uses, so that the box leaves room for its bold
    // copies.
    const auto font = MakeFont(hdc, style.fontName, style.size, FW_HEAVY);
    const DCState state(hdc);
    // Stays zero if the font cannot be made, and the nominal size then wins below.
    SIZE glyph = {};
    if (font && SelectObject(hdc, font.get()))
        GetTextExtentPoint32W(hdc, &style.glyph, 1, &glyph);
    return {std::max(nominal.cx, glyph.cx), std::max(nominal.cy, glyph.cy)};
}

SIZE MeasureOnScreen(const IconStyle& style, Gdiplus::Bitmap* picture)
{
    if (!IsIcon(style.type))
        throw std::invalid_argument(Log::MakeErrorText(kCreateIcon, "iconType is invalid."));

    const DC screen(HWND{});
    const HDC hdc = screen.Get();
    const SIZE size =
        Measure(hdc, style, picture, {PointsToPixelsX(hdc, style.size), PointsToPixelsY(hdc, style.size)});
    // Checked after measuring, because a picture or a glyph can be too large even where the
    // nominal size is not.
    if (!IsBuildable(size))
        throw std::invalid_argument(Log::MakeErrorText(kCreateIcon, "icon size is invalid."));
    return size;
}

void PaintGlyphIcon(HDC hdc, int w, int h, const IconStyle& style)
{
    // A thinner glyph leaves more of the white bold copies visible around it.
    const auto main = MakeFont(hdc, style.fontName, style.size, style.halo ? FW_EXTRALIGHT : FW_NORMAL);
    const auto bold = MakeFont(hdc, style.fontName, style.size, FW_EXTRABOLD);
    const DCState state(hdc);
    // Comes before the font check, so that without fonts the icon is a plain area of key colour
    // and not leftover pixels.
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
    // The offset grows with the icon. At a height of 40 it is 4: the shade moves 4 right and down,
    // one white copy moves 2 to the right, and the box of the other is 2 narrower, which moves its
    // centre 1 to the left. The main glyph comes last, on top.
    const int t = std::max(1, h / 10);
    if (style.shade)
        draw(bold.get(), kSilver, {t, t, w + t, h + t});
    if (style.halo) {
        draw(bold.get(), kWhite, {t / 2, 0, w + t / 2, h});
        draw(bold.get(), kWhite, {0, 0, w - t / 2, h});
    }
    draw(main.get(), style.colour, {0, 0, w, h});
}

// A red cross in a frame, in colours that are never the background's and so never keyed out.
void PaintFailurePicture(HDC hdc, int w, int h)
{
    constexpr COLORREF kRed = 0x0000FF;
    // PaintPixels sets the key colour as background, so avoiding this colour also avoids the key.
    // The substitutes below differ from white and red in a single bit.
    const COLORREF background = GetBkColor(hdc);
    const DCState state(hdc);
    FillSolid(hdc, {0, 0, w, h}, background == kWhite ? 0xFEFFFF : kWhite);
    UseOutlineColour(hdc, background == kRed ? 0x0100FF : kRed);
    DrawLine(hdc, {0, 0}, {w, h});
    DrawLine(hdc, {0, h - 1}, {w, -1});
    Rectangle(hdc, 0, 0, w, h);
}

void PaintImageIcon(HDC hdc, int w, int h, const IconStyle& style, Gdiplus::Bitmap* picture)
{
    GdiObjectHolder<HBITMAP> bitmap;
    if (picture)
        picture->GetHBITMAP(Gdiplus::Color(0), Out(bitmap));
    // Covers a picture that did not load and one that could not be converted. Past this point
    // `picture` is not null.
    if (!bitmap)
        return PaintFailurePicture(hdc, w, h);

    // TransparentBlt leaves out pixels of the key colour, and this fill is what shows there.
    FillSolid(hdc, {0, 0, w, h}, GetBkColor(hdc));
    const DC source(hdc);
    SelectObject(source.Get(), bitmap.get());
    TransparentBlt(hdc, 0, 0, w, h, source.Get(), 0, 0, picture->GetWidth(), picture->GetHeight(), style.keyColour);
}

void Paint(HDC hdc, SIZE size, const IconStyle& style, Gdiplus::Bitmap* picture, COLORREF background)
{
    // Must come before the painting, since the image and failure painters read the background back
    // from the DC.
    SetBkColor(hdc, background);
    if (style.type == IconType::Shape)
        DrawShape(hdc, size.cx, size.cy, style);
    else if (style.type == IconType::Font)
        PaintGlyphIcon(hdc, size.cx, size.cy, style);
    else
        PaintImageIcon(hdc, size.cx, size.cy, style, picture);
}

// Painted at 32 bits whatever the screen has, so that the key colour stays exact. It is keyed out here, once, and not
// every time the icon is drawn.
std::vector<Pixel> PaintPixels(SIZE size, const IconStyle& style, Gdiplus::Bitmap* picture)
{
    // A canvas needs at least one pixel each way; an icon without pixels draws nothing.
    if (size.cx == 0 || size.cy == 0)
        return {};
    const DibSection canvas(size.cx, size.cy);
    // With the key colour as background too, the see-through parts of an image end up in the
    // colour that is keyed out below.
    Paint(canvas.GetDC(), size, style, picture, style.keyColour);

    constexpr Pixel kOpaque = 0xFF000000;
    const Pixel key = ToColor(style.keyColour).GetValue();
    const Pixel* const first = canvas.GetPixels();
    // The product fits: IsBuildable allows at most 4096 * 4096 = 16,777,216 pixels.
    std::vector<Pixel> pixels(first, first + size.cx * size.cy);
    for (Pixel& pixel : pixels)
        pixel = (pixel | kOpaque) == key ? Icon::kTransparent : pixel | kOpaque;
    return pixels;
}

// Four pixels at a time, which every x64 processor can do.
void CopyOpaque(const Pixel* from, Pixel* to, int count)
{
    const __m128i transparent = _mm_set1_epi32(Icon::kTransparent);
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        auto* const target = reinterpret_cast<__m128i*>(to + x);
        const __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
        // The comparison gives all ones where the source is transparent, so the target survives
        // there and is zero elsewhere. The OR then merges both, which works because kTransparent
        // is 0.
        const __m128i showsThrough = _mm_and_si128(_mm_loadu_si128(target), _mm_cmpeq_epi32(source, transparent));
        _mm_storeu_si128(target, _mm_or_si128(source, showsThrough));
    }
    // The remaining pixels, at most three: with a count of 10 the loop above handles 8 and this
    // one 2.
    for (; x < count; ++x) {
        if (from[x] != Icon::kTransparent)
            to[x] = from[x];
    }
}

}  // namespace

void Icon::Draw(const DibSection& canvas, Point topLeft) const
{
    const Rect area = Rect(topLeft.x, topLeft.y, size.cx, size.cy).Intersection(canvas.GetBounds());
    const ptrdiff_t stride = canvas.GetBounds().Width();
    Pixel* const target = canvas.GetPixels();
    for (int y = area.top; y < area.bottom; ++y) {
        // The first term skips the part of the icon cut off at the top and left: an icon placed at
        // x = -5 is read from its column 5. The target offset relies on canvas bounds that start
        // at (0, 0).
        CopyOpaque(pixels.data() + (y - topLeft.y) * size.cx + (area.left - topLeft.x), target + y * stride + area.left,
                   area.Width());
    }
}

void IconBuilder::CheckBuildable(const IconStyle& style)
{
    // Runs the same measuring as CreateIcon and discards the result; the exceptions are what
    // matters.
    MeasureOnScreen(style, LoadPicture(style).get());
}

Icon IconBuilder::CreateIcon(const IconStyle& style)
{
    // Taken before the file is read. If the file changes in between, the stamp is the older one
    // and the next comparison notices; taken afterwards, it would hide the change.
    const auto source = GetSource(style);
    const auto picture = LoadPicture(style);
    const SIZE size = MeasureOnScreen(style, picture.get());
    // A file that did not load may only have been locked, so it counts as one that has yet to appear.
    return {size, PaintPixels(size, style, picture.get()), picture ? source : std::nullopt};
}

std::optional<FileStamp> IconBuilder::GetSource(const IconStyle& style)
{
    return style.type == IconType::Image ? FileStamp::Of(StrUtl::ToWide(style.imagePath)) : std::nullopt;
}

GdiObjectHolder<HBITMAP> IconBuilder::CreateIconBitmap(HDC hdc, const IconStyle& style)
{
    if (!IsIcon(style.type))
        return nullptr;

    // Uses the vertical resolution for both sides, so the nominal box is square on any device.
    const int side = PointsToPixelsY(hdc, style.size);
    const auto picture = LoadPicture(style);
    const SIZE size = Measure(hdc, style, picture.get(), {side, side});
    GdiObjectHolder<HBITMAP> bitmap(IsBuildable(size) ? CreateCompatibleBitmap(hdc, size.cx, size.cy) : nullptr);
    if (bitmap) {
        // The DC lives in this block, so it is gone before the bitmap is returned; GDI allows a
        // bitmap in just one DC at a time.
        const DC memory(hdc);
        SelectObject(memory.Get(), bitmap.get());
        Paint(memory.Get(), size, style, picture.get(), GetBkColor(hdc));
    }
    return bitmap;
}

}  // namespace BRV::Map
