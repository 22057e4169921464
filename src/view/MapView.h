// The display of one map: where it looks, its window, its pictures and the thread that renews them. Its code has a
// file for each concern, named in the headings below.
//
// Locks, outer before inner: the map's mutex, viewLock, then one of overlayLock, a cache's tile lock, the downloader's
// locks or an image's lock. An operation that may notify the host or render must be called with none held.
#pragma once

#include "drawing/IconManager.h"
#include "drawing/MarkerPainter.h"
#include "foundation/GraphicsBuffer.h"
#include "foundation/ToolTip.h"
#include "model/MapContent.h"
#include "tiles/CacheManager.h"
#include "tiles/Downloader.h"
#include "view/AttributionLayout.h"
#include "view/ChildWindow.h"
#include "view/RenderThread.h"
#include "view/ViewFrame.h"
#include "view/ViewListener.h"

#include <set>

namespace BRV::Map {

class MapViewMode;

enum class OperationMode : std::uint32_t { Default, SelectRectangle, SelectCircle, ZoomIn, ZoomOut };
enum class ScrollDirection { Up = 1, Down, Left, Right };

enum class RenderKind {
    Background,  // on the render thread; it gives way to the other two
    Foreground,  // on the calling thread; the window is repainted before it returns
    Reload       // the same, with the window's tiles dropped and fetched again
};

// The process-wide objects that every view works with.
struct TileServices {
    const Settings& settings;
    MapStyleManager& styles;
    CacheManager& caches;
    Downloader& downloader;
    TileListener& listener;
};

// What a workspace keeps of a view.
struct ViewState {
    Datum datum;
    SharedStyle style;
    int zoom;
    LonLat centre;  // in that datum
    Flag smartLabel;
};

class MapView : public IdentifiedData, Noncopyable {
public:
    // ---- Life and state (MapView.cpp). The setters draw nothing; the next render shows the change.

    static constexpr int kHomeZoom = 5;
    static LonLat GetHome() { return {139.755161, 35.665594}; }

    MapView(const std::string& id, MapContent& content, const TileServices& services, const std::string& cacheName,
            Datum datum, std::unique_ptr<ViewListener> host);
    ~MapView();

    // Null on failure. See ChildWindow for `owner`.
    HWND CreateChildWindow(HWND parent, std::weak_ptr<void> owner);

    // Whether Destroy may be called here: only its own thread can destroy a window.
    bool CanDestroyOnThisThread() const;

    // Ends the render thread, the window and the downloads. The view stays safe to call.
    void Destroy();

    HWND GetWindow() const { return window; }
    MapContent& GetContent() const { return content; }
    const TileServices& GetServices() const { return services; }

    Datum GetDatum() const { return datum; }
    void SetDatum(Datum newDatum) { datum = newDatum; }

    LonLat GetCenter() const;
    void SetCenter(const LonLat& point);

    int GetZoom() const { return zoom; }
    void SetZoom(int newZoom);

    SharedStyle GetMapStyle() const;
    // The host's choice. It ends offline mode unless that is forced, and then renders, even when it throws for an
    // unknown style.
    void SetMapStyle(int styleId);

    ViewState GetState() const;
    // Made for a caller that holds the map's mutex: on true it owes the host a NotifyZoomChanged afterwards.
    [[nodiscard]] bool RestoreState(const ViewState& state);

    std::shared_ptr<MapViewMode> GetMode() const { return mode; }
    void SetOperationMode(OperationMode newMode);

    Flag GetSmartLabel() const { return smartLabel; }
    void SetSmartLabel(Flag on);

    // On a change it renders, and going offline it switches to the offline style. `resetCount` is the downloader's when
    // it sent the news: an outage from before the host last chose a style is over.
    void SetOffline(bool isOffline, int resetCount);

    // The objects or the layers have changed. Unless markers are affected, the smart labels stay where they are.
    void MarkDirty(bool affectsMarkers = true);

    std::atomic<Flag> drawCenterMark = 0;
    std::atomic<Flag> drawScale = 0;

    // Set from a left press to the end of its gesture. Renders then only shift the last picture.
    std::atomic<bool> tracking = false;

    // ---- Operations (MapViewOperations.cpp)

    Viewport GetViewport() const;

    // Moves to where `choose` says, which is called under the view's lock. The centre is in pixels of any zoom.
    struct Destination {
        PixelPoint centre;
        int zoom;
    };
    void Navigate(const std::function<Destination(const Viewport&, const MapStyle&)>& choose);

    bool FitBounds(const LonLat& northWest, const LonLat& southEast, bool zoomOutOnly);
    bool PageScroll(ScrollDirection direction);
    bool ClearCache();

    Point ScreenToWindow(Point screen) const;
    Point WindowToScreen(Point client) const;

    // In the view's datum. Throws for a point beyond the world's edge.
    LonLat ConvertToLonLat(Point client) const;

    // From the window procedure and the modes, on the window's thread.
    void OnPaint(HDC paintDc);
    void OnSize();
    void OnDestroy();
    void ShowToolTip(const std::string& markerId, const std::string& text);
    void HideToolTip();

    // ---- Rendering (MapViewRender.cpp)

    // False when there is no window or no cache.
    bool Render(RenderKind kind = RenderKind::Foreground);
    void RequestRender() { renderThread.Request(); }
    void Repaint() const;

    // ---- Markers (MapViewObjects.cpp). The caller holds the map's mutex.

    // Builds the markers' icons and works out their rectangles. It throws, with no icon added, when one cannot be built
    // and while the window has never had a size.
    void MeasureMarkers(std::span<Marker* const> markers);
    bool ReloadIcon(const IconStyle& iconStyle) { return iconManager.Reload(iconStyle); }

    // The offsets in points that put the label where it stands after it has been dragged.
    std::optional<std::pair<double, double>> CalcLabelOffset(const Marker& marker, Point dragged) const;

    // One of the marker's own rectangles, in the window or on the screen.
    Rect GetMarkerRect(const Marker& marker, const Rect& relative, bool toScreen) const;

    // ---- Hit tests and area selection (MapViewHitTest.cpp). The caller holds the map's mutex.

    // The id of the topmost object, or an empty one.
    std::string HitTest(Point point, bool includeUnselectable);
    // Both answers from one walk.
    struct Hits {
        std::string objectId;
        std::string selectableObjectId;
    };
    Hits HitTestClick(Point point);
    // The next selectable object under the point after that one, or the first if that one is not there.
    std::string HitTestNext(Point point, const std::string& lastId);

    // Selects what lies wholly inside and, without `keep`, deselects the rest of the selectable layers.
    void SelectInRect(const Rect& rect, bool keep);
    void SelectInCircle(Point middle, int radius, bool keep);

    // ---- Decorations (MapViewDecorations.cpp)

    bool IsOnDecoration(Point point) const;
    // The address behind the attribution text or the logo at that point, or an empty one.
    std::wstring GetLinkAt(Point point) const;

    // ---- Notifications (MapViewNotify.cpp)

    void NotifyZoomChanged(int newZoom) { host->OnZoomChanged(newZoom); }
    void NotifyObjectEvent(Click click, Point point, const Hits& hits);
    // Releases the map's mutex, and notifies when the selection is not as the host last knew it.
    void NotifySelectionChanged(Lock& mapLock);
    void NotifyObjectDrag(Point pressPoint);

    // ---- Printing (MapViewPrint.cpp)

    bool Print(const std::string& documentName);
    bool PrintDC(HDC dc, const Rect& area);

private:
    // One base pass.
    struct Pass {
        RenderKind kind;
        const Viewport& viewport;
        ViewFrame frame;
        Cache& cache;
        bool complete = true;  // no tile is wanting
    };

    // Where the last overlay pass drew them.
    struct Decorations {
        Rect offlineTextRect;
        Rect logoRect;
        Rect attributionRect;
        std::vector<AttributionLink> attributionLinks;
    };

    // Runs `change` under the view's lock and notifies afterwards if the zoom is another.
    void ChangeView(const std::function<void()>& change);

    // These need the view's lock.
    void SetCenterPoint(const ZoomPoint& point);
    void ApplyZoom(int newZoom);
    void ApplyStyle(const SharedStyle& newStyle);
    void DropPendingWork();

    void ResizeBuffers();
    void PrefetchLevel(const SourceLevel& source);
    bool Compose(RenderKind kind, Cache& tiles);
    bool DrawBase(Pass pass);
    bool IsCancelled(const Pass& pass) const { return pass.kind == RenderKind::Background && waitingRenders > 0; }
    bool DrawTiles(Pass& pass);
    void DrawOfflineTiles(const Pass& pass, const SourceLevel& source);
    void DrawSubstitute(const Pass& pass, Point position);
    void DrawScaledTile(const SharedImage& image, const Pass& pass, Point position, int sourceZoom);
    void RequestTile(Pass& pass, Point position);

    void UpdateIconRect(Marker& marker) const;
    void UpdateLabelRect(HDC hdc, Marker& marker);
    bool DrawObjects(const Pass& pass);
    bool DrawMarkers(const Layer& layer, const Pass& pass);
    void DrawSelection(const Viewport& viewport);
    void UpdateLabelVisibility();

    void ForEachHit(Point point, const std::function<bool(const Layer&, const Object&)>& visit);
    void SelectInArea(const std::function<bool(Point)>& contains, bool keep);

    void DrawCenterMark(const Rect& client);
    void DrawDecorations(const Viewport& viewport);
    void DrawAttribution(const Viewport& viewport, int availableWidth);
    void DrawScaleBar(const Viewport& viewport, int left);
    void DrawOfflineText(const Rect& client);

    std::optional<Position> FindPosition(Point client) const;

    MapContent& content;
    const TileServices services;
    const std::unique_ptr<ViewListener> host;
    std::weak_ptr<Cache> cache;

    // Under the map's mutex.
    IconManager iconManager;
    LabelFonts labelFonts;
    MarkerPainter markerPainter;

    // Read without a lock, so that a getter never waits for a render.
    std::atomic<HWND> window = nullptr;
    std::atomic<Datum> datum;
    std::atomic<int> zoom = kHomeZoom;  // always the centre's
    std::atomic<Flag> smartLabel = 0;
    std::atomic<bool> offline = false;
    std::atomic<std::shared_ptr<MapViewMode>> mode;
    std::atomic<int> waitingRenders = 0;  // foreground renders that wait for the locks

    mutable CriticalSection viewLock;  // guards this block, and is held through a whole render
    SharedStyle style;
    ZoomPoint centre = ZoomPoint::FromPixel(0, 0, kHomeZoom);
    bool dirty = true;
    bool labelsStale = false;
    bool baseComplete = false;
    std::optional<ViewFrame> lastFrame;  // of the base buffer's front surface
    // Since the last foreground render or withdrawal, each with the number of times that the cache had been cleared.
    std::set<std::pair<Tile, int>> requestedTiles;
    Decorations decorations;
    DoubleBuffer baseBuffer;     // tiles and objects
    DoubleBuffer overlayBuffer;  // the base picture with the selection and the decorations

    CriticalSection overlayLock;  // guards the overlay's front surface, so that painting never waits for a render

    // The window's thread only.
    std::unique_ptr<ChildWindow> childWindow;
    std::unique_ptr<ToolTip> toolTip;
    std::string toolTipId;

    RenderThread renderThread{[this] { Render(RenderKind::Background); }};  // last: it uses all of the above
};

}  // namespace BRV::Map
