/*
 * Moves the map, converts between window and map positions, and handles painting, resizing and
 * destruction of the window. Moves hand ChangeView a lambda that works out the new centre and
 * zoom; PageScroll does so through Navigate, while FitBounds searches for its own level. Painting
 * copies the finished front overlay buffer under overlayLock and composes nothing itself.
 */
#include "view/MapView.h"
#include "view/modes/MapViewMode.h"

namespace BRV::Map {
namespace {

constexpr char kWrongArgument[] = "argument is wrong.";

WgsPoint ToWgsPoint(const LonLat& point, Datum datum)
{
    const WgsPoint checked(point.lon, point.lat);
    const auto [lon, lat] = ToItrf(datum, {checked.lon, checked.lat});
    return {lon, lat};
}

}  // namespace

Viewport MapView::GetViewport() const
{
    const Lock guard(viewLock);
    return {centre.pixel, Rect::ClientOf(window)};
}

void MapView::Navigate(const std::function<Destination(const Viewport&, const MapStyle&)>& choose)
{
    ChangeView([&] {
        const Destination to = choose(GetViewport(), *style);
        // The destination may be given at another zoom, so its centre is converted to the current
        // one before the two are compared. The zoom follows as a separate step.
        const PixelPoint target = to.centre.AtZoom(zoom);
        if (target.x != centre.pixel.x || target.y != centre.pixel.y)
            SetCenterPoint(ZoomPoint::FromPixel(target));
        ApplyZoom(std::clamp(to.zoom, style->minZoom, style->maxZoom));
    });
}

bool MapView::FitBounds(const LonLat& northWest, const LonLat& southEast, bool zoomOutOnly)
{
    // A box across the 180th meridian, say from 170 to -170, is refused. Equal corners pass: a
    // single point fits at the first level tried.
    if (northWest.lon > southEast.lon || southEast.lat > northWest.lat)
        return Fail("BRV::Map::MapView::FitBounds", kWrongArgument);

    const Datum current = datum;
    const WgsPoint from = ToWgsPoint(northWest, current);
    const WgsPoint to = ToWgsPoint(southEast, current);
    const Rect client = Rect::ClientOf(window);
    // Pixel distances double with each level: a box 3000 wide at level 12 is 1500 wide at 11 and
    // 750 at 10, so a window 800 wide gets level 10 if the height fits too.
    const auto fits = [&](int level) {
        const PixelPoint a = PixelPoint::FromWgsPoint(from, level);
        const PixelPoint b = PixelPoint::FromWgsPoint(to, level);
        return std::abs(b.x - a.x) <= client.Width() && std::abs(b.y - a.y) <= client.Height();
    };

    ChangeView([&] {
        int level = zoomOutOnly ? zoom.load() : style->maxZoom;
        while (level >= style->minZoom && !fits(level))
            --level;
        // When the box fits at no level, the zoom stays and only the centre moves.
        if (level < style->minZoom)
            level = zoom;
        SetCenterPoint(ZoomPoint::FromLonLat((from.lon + to.lon) / 2, (from.lat + to.lat) / 2, level));
    });
    return true;
}

bool MapView::PageScroll(ScrollDirection direction)
{
    if (direction < ScrollDirection::Up || direction > ScrollDirection::Right)
        return Fail("BRV::Map::MapView::PageScroll", kWrongArgument);
    if (!window)
        throw std::runtime_error(Log::MakeErrorText("BRV::Map::BaseWindow::GetClientRect", "window is null."));

    // Left gives -1 across and 0 down, so a window 800 wide moves its centre by -800 pixels.
    const int across = (direction == ScrollDirection::Right) - (direction == ScrollDirection::Left);
    const int down = (direction == ScrollDirection::Down) - (direction == ScrollDirection::Up);
    Navigate([&](const Viewport& viewport, const MapStyle&) {
        const Rect& page = viewport.GetClient();
        return Destination{viewport.MoveCentre(across * page.Width(), down * page.Height()), zoom};
    });
    return true;
}

bool MapView::ClearCache()
{
    const auto tiles = cache.lock();
    const bool cleared = tiles && tiles->Clear();
    MarkDirty(false);
    return cleared;
}

Point MapView::ScreenToWindow(Point screen) const
{
    ScreenToClient(window, &screen);
    return screen;
}

Point MapView::WindowToScreen(Point client) const
{
    ClientToScreen(window, &client);
    return client;
}

LonLat MapView::ConvertToLonLat(Point client) const
{
    const WgsPoint point = ZoomPoint::FromPixel(GetViewport().ToWorld(client)).wgs;
    const auto [lon, lat] = FromItrf({point.lon, point.lat}, datum);
    return {lon, lat};
}

void MapView::OnPaint(HDC paintDc)
{
    {
        const Lock guard(overlayLock);
        if (overlayBuffer.front.IsSetUp())
            overlayBuffer.front.CopyTo(paintDc, {});
    }
    GetMode()->DrawOverlay(paintDc);
}

void MapView::OnSize()
{
    // Must come before Render, which draws into these buffers and redraws the tiles because new
    // buffers set the dirty flag.
    ResizeBuffers();
    Render();
    const Rect client = Rect::ClientOf(window);
    host->OnSizeChanged(client.Width(), client.Height());
}

void MapView::OnDestroy()
{
    toolTip.reset();
    // Runs after the host's call, even if that throws, so this object must stay alive until then.
    const ScopeExit forget([&] { window = nullptr; });
    host->OnWindowDestroyed();
}

void MapView::ShowToolTip(const std::string& markerId, const std::string& text)
{
    if (!toolTip || StrUtl::EqualNoCase(markerId, toolTipId))
        return;
    toolTipId = markerId;
    toolTip->SetText(text);
}

void MapView::HideToolTip()
{
    // Forgetting the id lets the same marker show its tooltip again, since ShowToolTip ignores the
    // id it still holds.
    if (toolTip && !std::exchange(toolTipId, {}).empty())
        toolTip->RemoveText();
}

}  // namespace BRV::Map
