#include "drawing/ObjectDrawer.h"
#include "view/MapView.h"

namespace BRV::Map {
namespace {

// Stretches `part` of the image, or all of it, over a cell of the image's own size.
void DrawImage(Gdiplus::Graphics& graphics, const SharedImage& shared, Point cell, std::optional<Rect> part,
               double opacity)
{
    const auto image = shared->Lock();
    const Gdiplus::Rect target(cell.x, cell.y, image->GetWidth(), image->GetHeight());
    const Rect source = part.value_or(Rect(0, 0, target.Width, target.Height));
    Gdiplus::Status status = graphics.DrawImage(image.Get(), target, source.left, source.top, source.Width(),
                                                source.Height(), Gdiplus::UnitPixel);
    if (opacity != 1.0) {
        const Gdiplus::SolidBrush veil(ToColor(kWhite, static_cast<BYTE>((1 - opacity) * 255)));
        status = graphics.FillRectangle(&veil, target);
    }
    if (status != Gdiplus::Ok)
        Log::WriteError("BRV::Map::MapView::DrawImage", StrUtl::Format("Gdiplus Drawing failed(%d).", status));
}

// The tile of `level` that covers a position at `zoom`.
Tile GetCoveringTile(Point position, int zoom, const SourceLevel& level)
{
    const int levelsUp = zoom - level.level;
    return {position.x >> levelsUp, position.y >> levelsUp, level.level, level.mapUrlId};
}

Tile GetCoveringTile(Point position, int zoom, const MapLevel& level)
{
    return GetCoveringTile(position, zoom, SourceLevel{level.mapUrlId, level.level});
}

}  // namespace

bool MapView::Render(RenderKind kind)
{
    const std::shared_ptr<Cache> tiles = cache.lock();
    if (!window || !tiles)
        return false;

    const bool isBackground = kind == RenderKind::Background;
    std::optional<EntryCounter> waiting;
    if (!isBackground) {
        waiting.emplace(waitingRenders);
        renderThread.CancelRequest();
    }
    {
        const Lock mapLock(content.mutex);
        const Lock guard(viewLock);
        waiting.reset();
        if (!isBackground)
            requestedTiles.clear();
        if (!Compose(kind, *tiles))
            return true;
    }

    if (!isBackground)
        Repaint();
    else if (const HWND target = window)
        PostMessageA(target, WM_RENDER_DONE, 0, 0);
    return true;
}

void MapView::Repaint() const
{
    // With a null handle this would invalidate every window on the desktop.
    if (const HWND target = window) {
        InvalidateRect(target, nullptr, FALSE);
        UpdateWindow(target);
    }
}

void MapView::ResizeBuffers()
{
    const Rect client = Rect::ClientOf(window);
    if (client.IsEmpty())
        return;

    // All four or none.
    DoubleBuffer base, overlay;
    for (GraphicsBuffer* surface : {&base.front, &base.back, &overlay.front, &overlay.back}) {
        surface->Resize(window, client.Width(), client.Height());
        surface->Fill(kWhite);
    }

    const Lock guard(viewLock);
    const Lock paintGuard(overlayLock);
    baseBuffer = std::move(base);
    overlayBuffer = std::move(overlay);
    dirty = true;
}

void MapView::PrefetchLevel(const SourceLevel& source)
{
    for (const Point position : GetPrefetchRange(source.level).List())
        services.downloader.RequestPrefetch(GetCoveringTile(position, source.level, source), GetId(), cache);
}

// False when there is no new picture.
bool MapView::Compose(RenderKind kind, Cache& tiles)
{
    const Viewport viewport = GetViewport();
    if (!baseBuffer.front.IsSetUp() || viewport.GetClient().IsEmpty())
        return false;

    const ViewFrame frame = MakeFrame(viewport);
    Point shift;
    if (tracking && lastFrame) {
        overlayBuffer.back.Fill(kWhite);
        shift = lastFrame->centre - frame.centre;
    } else if (kind == RenderKind::Reload || dirty || !baseComplete) {
        if (!DrawBase({kind, viewport, frame, tiles}))
            return false;
    }
    baseBuffer.front.CopyTo(DC(overlayBuffer.back.GetGraphics()).Get(), shift);

    DrawSelection(viewport);
    DrawCenterMark(viewport.GetClient());
    DrawDecorations(viewport);
    DrawOfflineText(viewport.GetClient());

    const Lock guard(overlayLock);
    overlayBuffer.Swap();
    return true;
}

// A pass that is cancelled leaves the last picture and the flags as they were.
bool MapView::DrawBase(Pass pass)
{
    baseBuffer.back.Fill(kWhite);
    if (!DrawTiles(pass) || !DrawObjects(pass))
        return false;
    baseBuffer.Swap();
    dirty = false;
    baseComplete = pass.complete;
    lastFrame = pass.frame;
    return true;
}

bool MapView::DrawTiles(Pass& pass)
{
    const int frameZoom = pass.frame.zoom;
    if (offline) {
        auto sources = style->GetOfflineSourceLevels();
        std::erase_if(sources, [&](const SourceLevel& source) { return source.level > frameZoom; });
        if (!sources.empty()) {
            DrawOfflineTiles(pass, sources.back());
            return true;
        }
    }

    const MapLevel& level = style->GetLevel(frameZoom);
    for (const Point position : pass.frame.SortTiles()) {
        if (IsCancelled(pass))
            return false;

        const Tile tile = GetCoveringTile(position, frameZoom, level);
        if (pass.kind == RenderKind::Reload) {
            pass.cache.Remove(tile);
        } else if (const SharedImage image = level.HasSource() ? pass.cache.GetAvailableImage(tile) : nullptr) {
            DrawImage(*baseBuffer.back.GetGraphics(), image, pass.frame.GetCell(position), {}, level.opacity);
            continue;
        } else {
            DrawSubstitute(pass, position);
        }
        RequestTile(pass, position);
    }
    return true;
}

void MapView::DrawOfflineTiles(const Pass& pass, const SourceLevel& source)
{
    for (const Point position : pass.frame.tiles.List()) {
        if (const SharedImage image = pass.cache.GetImage(GetCoveringTile(position, pass.frame.zoom, source)))
            DrawScaledTile(image, pass, position, source.level);
    }
}

// The tile's own stale copy, or else its nearest ancestor above the style's lowest zoom.
void MapView::DrawSubstitute(const Pass& pass, Point position)
{
    for (int sourceZoom = pass.frame.zoom; sourceZoom > style->minZoom; --sourceZoom) {
        const Tile source = GetCoveringTile(position, pass.frame.zoom, style->GetLevel(sourceZoom));
        if (const SharedImage image = pass.cache.GetImage(source))
            return DrawScaledTile(image, pass, position, sourceZoom);
    }
}

void MapView::DrawScaledTile(const SharedImage& image, const Pass& pass, Point position, int sourceZoom)
{
    const int levelsUp = pass.frame.zoom - sourceZoom;
    const auto part = levelsUp > 0 ? std::optional(GetPartOfAncestor(position, levelsUp)) : std::nullopt;
    DrawImage(*baseBuffer.back.GetGraphics(), image, pass.frame.GetCell(position), part,
              style->GetLevel(sourceZoom).opacity);
}

void MapView::RequestTile(Pass& pass, Point position)
{
    // A level without a source lives on the nearest lower one that has one.
    int sourceZoom = pass.frame.zoom;
    while (!style->GetLevel(sourceZoom).HasSource())
        --sourceZoom;
    const Tile tile = GetCoveringTile(position, pass.frame.zoom, style->GetLevel(sourceZoom));
    if (sourceZoom != pass.frame.zoom && pass.cache.IsValid(tile))
        return;

    // Only once: a tile that arrives stale or broken causes a render, which would otherwise ask for it again for ever.
    // But once more after any map has cleared the cache, for the tile may have arrived just before.
    pass.complete = false;
    if (requestedTiles.emplace(tile, pass.cache.GetClearCount()).second)
        services.downloader.Request(tile, GetId(), cache, pass.kind == RenderKind::Reload);
}

}  // namespace BRV::Map
