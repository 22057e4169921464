#include "api/MapFixture.h"
#include "support/Imagery.h"

#include <filesystem>
#include <set>

class ViewTest : public MapFixture {
protected:
    // The window's corner is at (100, 60) in the tile 10/908/402.
    void LookAtTokyo() const { LookAt(10, 908 * 256 + 100, 402 * 256 + 60); }

    std::pair<double, double> Centre() const
    {
        std::pair<double, double> centre;
        LMR_GetCenter(map, &centre.first, &centre.second);
        return centre;
    }

    // Whether the notice is written in the top right corner.
    bool ShowsOfflineNotice() const
    {
        const Picture picture = host->Look();
        return picture.Count(picture.At(638, 1), {590, 1, 639, 14}) < 49 * 13;
    }

    // As a tracking host does: moves the map to and fro by a few pixels and draws it, once in each period, until
    // `done` holds. False when it does not within that many moves.
    bool Track(std::chrono::milliseconds period, int moves, const std::function<bool()>& done) const
    {
        const double step = 3 * 360.0 / (256 << LMR_GetZoom(map));
        for (int move = 0; move < moves; ++move) {
            const auto [lon, lat] = Centre();
            LMR_SetCenter(map, lon + (move % 2 ? -step : step), lat);
            LMR_DrawMap(map);
            bool isDone = false;
            const auto next = std::chrono::steady_clock::now() + period;
            WaitFor([&] { return (isDone = done()) || std::chrono::steady_clock::now() >= next; });
            if (isDone)
                return true;
        }
        return false;
    }

    // Has the render thread make one more picture, and waits for it. The centre mark tells the two apart.
    void RenderInBackground() const
    {
        const COLORREF before = host->Look().At(325, 240);
        LMR_SetDrawCenterMark(map, before != 0);
        PostMessageA(host->window, WM_APP + 1, 0, 0);
        ASSERT_TRUE(WaitFor([&] { return host->Look().At(325, 240) != before; }));
    }
};

TEST_F(ViewTest, DrawsEveryTileAtItsPixel)
{
    Start();
    LookAtTokyo();
    LMR_DrawMap(map);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const int left = column * 256 - 100, top = row * 256 - 60;
            const COLORREF colour = TileColour(10, 908 + column, 402 + row);
            ASSERT_TRUE(Shows(std::max(left, 0), std::max(top, 0), colour));
            EXPECT_EQ(host->Look().At(std::min(left + 255, 639), std::min(top + 255, 479)), colour);
        }
    }
    EXPECT_EQ(server.Count(), 9);

    LMR_SetZoom(map, 0);
    LMR_SetCenter(map, 0, 0);
    LMR_DrawMap(map);
    ASSERT_TRUE(Shows(192, 112, TileColour(0, 0, 0)));
    EXPECT_EQ(host->Look().Count(kWhite), 640 * 480 - 256 * 256) << "a world smaller than the window";
}

TEST_F(ViewTest, ShowsTheAncestorOfAMissingTile)
{
    Start({{.minZoom = 9, .lastZoomWithSource = 11}});
    LookAtTokyo();
    const Picture ancestors = DrawWhole();
    server.SetHandler([](const HttpRequest&) { return HttpReply{404}; });
    LookAt(11, 1818 * 256 - 10, 806 * 256 - 20);
    Picture picture = host->Draw();
    EXPECT_EQ(picture.At(9, 19), TileColour(10, 908, 402));
    EXPECT_EQ(picture.At(10, 20), TileColour(10, 909, 403));
    picture.Save("ancestor");
    // Every pixel of the ancestor's caption, which straddles its four children, is there twice as wide and as high.
    const Picture caption = ancestors.Crop(Around({128 + 156, 128 + 196}, 50));
    ASSERT_LT(caption.Count(TileColour(10, 909, 403)), 100 * 100);
    for (int i = 0; i < 100 * 100; ++i)
        ASSERT_EQ(picture.At(10 + 2 * (78 + i % 100), 20 + 2 * (78 + i / 100)), caption.At(i % 100, i / 100)) << i;

    server.SetHandler(ServeTile);
    LookAt(18, 1830 * 256 * 128, 806 * 256 * 128);
    LMR_DrawMap(map);
    EXPECT_TRUE(Shows(5, 5, TileColour(11, 1830, 806))) << "a level without a source lives on the one below";
    EXPECT_EQ(server.Count("/1/18/"), 0);
}

TEST_F(ViewTest, MovingWithdrawsTheRequestsThatWait)
{
    Start();
    // The first only moves the centre, and the second only changes the zoom.
    const std::pair<int, std::function<void()>> moves[] = {{6, [&] { LMR_SetCenter(map, -100, 40); }},
                                                           {7, [&] { LMR_SetZoom(map, 8); }}};
    for (const auto& [zoom, move] : moves) {
        server.SetHandler([](const HttpRequest&) { return HttpReply{.status = 404, .delay = 100s}; });
        LookAt(zoom, (7 << zoom) * 32 + 100, (3 << zoom) * 32 + 60);
        const int before = server.Count();
        LMR_DrawMap(map);
        ASSERT_TRUE(WaitFor([&] { return server.Count() == before + 2; }));

        move();
        server.SetHandler(ServeTile);
        server.EndDelays();
        // Requests are served in order, so the old ones would have come before these.
        DrawWhole();
        EXPECT_EQ(server.Count("/1/" + std::to_string(zoom) + (zoom == 6 ? "/5" : "/")), 2) << zoom;
        ASSERT_TRUE(WaitFor([&] { return host->Look().Count(kWhite) == 0; }));
    }
}

TEST_F(ViewTest, ABackgroundRenderGivesWayToTheHost)
{
    constexpr UINT kRenderDone = WM_APP + 3;
    server.SetHandler([](const HttpRequest&) { return HttpReply{.status = 404, .delay = 100s}; });
    Start();
    LMR_AddLayer(map, "L", "", 0, 1, 1, 1);
    for (int i = 0; i < 500; ++i)
        AddPolygon(map, "L", std::to_string(i), {0, 80, 180, 80, 180, -80}, {LMR_FILL_TRANSLUCENT, kBlue, 0, 0});

    // Once it has asked for its tiles, the render thread has seconds of polygons before it.
    SendMessageA(host->window, WM_APP + 1, 0, 0);
    while (server.Count() == 0)
        Sleep(1);
    EXPECT_NE(host->Draw().At(320, 240), kWhite);
    MSG message;
    EXPECT_FALSE(PeekMessageA(&message, host->window, kRenderDone, kRenderDone, PM_REMOVE));

    server.SetHandler(ServeTile);
    server.EndDelays();
}

TEST_F(ViewTest, AsksForNothingOutsideTheCoverageBoxFromZoomNine)
{
    Start({{.opacity = 0.5}});
    LookAt(9, 100 * 256, 200 * 256);
    EXPECT_EQ(host->Draw().Count(kWhite), 640 * 480);
    LookAt(8, 50 * 256, 100 * 256);
    const COLORREF veiled = DrawWhole().At(5, 5);
    EXPECT_NEAR(GetRValue(veiled), (GetRValue(TileColour(8, 50, 100)) + 255) / 2, 1);
    EXPECT_EQ(server.Count("/1/9/"), 0);
}

TEST_F(ViewTest, DrawsFromTheDiskAfterARestartUntilTheCacheIsCleared)
{
    Start();
    LookAtTokyo();
    LMR_DrawMap(map);
    ASSERT_TRUE(WaitFor([&] { return host->Look().Count(kWhite) == 0; }));
    const Picture before = host->Look();

    Open();
    LookAtTokyo();
    EXPECT_TRUE(host->Draw() == before);
    EXPECT_EQ(LMR_ClearCache(map), 1);
    EXPECT_EQ(server.Count(), 9);
    EXPECT_FALSE(Exists("cache\\000001\\10"));
    LMR_DrawMap(map);
    EXPECT_TRUE(WaitFor([&] { return server.Count() == 18 && host->Look() == before; }));
}

TEST_F(ViewTest, TwoMapsShareACache)
{
    Start();
    const MapWindow second("second", {640, 480}, LMR_DATUM_ITRF, "CACHE");
    SetWindowPos(second.parent, nullptr, 640, 520, 0, 0, SWP_NOSIZE);
    LMR_DrawMap(map);
    ASSERT_TRUE(WaitFor([&] { return second.Look().Count(kWhite) == 0 && second.Look() == host->Look(); }));
    host->Release();
    EXPECT_EQ(second.Draw().Count(kWhite), 0);
    for (const HttpRequest& request : server.Requests())
        EXPECT_LE(server.Count(request.target), 2) << "twice only if both maps asked at the same moment";
}

TEST_F(ViewTest, ClearingASharedCacheLeavesNoHolesInAMapThatWasLoading)
{
    Start();
    const MapWindow other("other", {10, 10});
    LookAtTokyo();
    LMR_DrawMap(map);
    // No message is pumped, so the map does not get to draw what has arrived.
    while (server.Count() < 9)
        Sleep(1);
    EXPECT_EQ(LMR_ClearCache(other.map), 1);
    EXPECT_TRUE(Shows(320, 240, TileColour(10, 909, 403)));
}

TEST_F(ViewTest, GoesOfflineWithADeadServerAndComesBack)
{
    Start({{}, {.id = 2, .minZoom = 4, .maxZoom = 8, .offlineLevel = 4}});
    ASSERT_TRUE(WaitFor([&] { return Exists("cache\\000002\\04\\000014\\000002_04_000014_000007"); }));
    EXPECT_EQ(server.Count("/2/4/"), 12) << "the box around Japan, with a margin to the north and west";

    server.SetHandler([](const HttpRequest&) { return HttpReply{0}; });
    LookAtTokyo();
    LMR_DrawMap(map);
    ASSERT_TRUE(WaitFor([&] { return LMR_GetMapStyle(map) == 2; }));
    EXPECT_EQ(LMR_GetZoom(map), 8);
    const RECT corner = {560, 0, 640, 16};
    const Picture offline = host->Look();
    offline.Save("offline");
    EXPECT_EQ(offline.At(400, 400), TileColour(4, 14, 6));
    EXPECT_LT(offline.Count(TileColour(4, 14, 6), corner), 500) << "the notice";

    server.SetHandler(ServeTile);
    EXPECT_TRUE(Shows(330, 200, TileColour(8, 227, 100)));
    EXPECT_EQ(host->Look().At(638, 1), host->Look().At(638, 30));
    EXPECT_EQ(LMR_GetMapStyle(map), 2) << "the style is the host's to change back";
}

// Behind a dead uplink the requests are swallowed. Each move withdraws those in flight, but their failures still tell
// of the network.
TEST_F(ViewTest, GoesOfflineInASlowOutageWhileTheHostMovesTheMap)
{
    server.SetHandler([](const HttpRequest&) { return HttpReply{.status = 404, .delay = 100s}; });
    Start({{}}, "OfflineModeThreshold=2\nReceiveTimeout=500\nWaitOnlineCheck=300\nOnlineCheckUrl=" +
                    server.Url("/probe") + "\n");
    LookAtTokyo();
    ASSERT_TRUE(Track(300ms, 40, [&] { return ShowsOfflineNotice(); }));

    ASSERT_TRUE(Track(300ms, 40, [&] { return server.Count("/probe") >= 3; }));
    const std::vector<HttpRequest> probes = server.Requests("/probe");
    for (size_t i = 1; i < probes.size(); ++i)
        EXPECT_GE(probes[i].time - probes[i - 1].time, 500ms + 300ms) << "the time-out, and then the wait";
    EXPECT_LE(server.Count("/1/"), 3) << "the threshold, and what the other worker had in hand";
    EXPECT_TRUE(ShowsOfflineNotice());
    host->Look().Save("offline-while-moving");
}

// The same tiles stay in view. A request that comes while its tile is being downloaded waits for that download.
TEST_F(ViewTest, FetchesEachTileOnceWhileTheHostMovesTheMap)
{
    server.SetHandler([](const HttpRequest& request) {
        HttpReply reply = ServeTile(request);
        reply.delay = 300ms;
        return reply;
    });
    Start();
    LookAtTokyo();
    ASSERT_TRUE(Track(100ms, 100, [&] { return host->Look().Count(kWhite) == 0; }));
    EXPECT_EQ(server.Count(), 9);
    for (const HttpRequest& request : server.Requests())
        EXPECT_EQ(server.Count(request.target), 1) << request.target;
}

TEST_F(ViewTest, ProbesOnceInEachIntervalWhenOnlyTheTilesAreRefused)
{
    server.SetHandler([](const HttpRequest& request) { return HttpReply{request.target == "/probe" ? 200 : 403}; });
    Start({{}}, "WaitOnlineCheck=300\nOnlineCheckUrl=" + server.Url("/probe") + "\n");
    LookAtTokyo();
    LMR_DrawMap(map);
    ASSERT_TRUE(WaitFor([&] { return server.Count("/probe") >= 6; }));
    const std::vector<HttpRequest> probes = server.Requests("/probe");
    for (size_t i = 1; i < probes.size(); ++i)
        EXPECT_GE(probes[i].time - probes[i - 1].time, 300ms);

    server.SetHandler([](const HttpRequest& r) { return r.target == "/probe" ? HttpReply{200} : ServeTile(r); });
    EXPECT_TRUE(WaitFor([&] { return host->Look().Count(kWhite) == 0; }));
}

TEST_F(ViewTest, OneCallAndADrawLeaveAStyleWhoseServerRefuses)
{
    server.SetHandler([](const HttpRequest& r) { return r.target.starts_with("/2/") ? ServeTile(r) : HttpReply{403}; });
    Start({{}, {.id = 2}}, "WaitOnlineCheck=100000\n");
    LookAtTokyo();
    LMR_DrawMap(map);
    ASSERT_TRUE(WaitFor([&] { return ShowsOfflineNotice(); }));

    // The requests that the first style has left would go first, and fail.
    EXPECT_EQ(LMR_SetMapStyle(map, 2), 1);
    LMR_DrawMap(map);
    EXPECT_TRUE(WaitFor([&] { return host->Look().Count(kWhite) == 0; }));
    EXPECT_EQ(std::tuple(LMR_GetMapStyle(map), server.Count("/2/"), ShowsOfflineNotice()), std::tuple(2, 9, false));
}

// The prefetch of the offline level is no request of the style that the host leaves. While its server is down, a
// choice of style ends the offline state only until that outage has brought it back.
TEST_F(ViewTest, AChoiceOfStyleDuringAnOutageLeavesNoHoleInTheOfflineLevel)
{
    // Static, as the server may still call the handler after the test's own end.
    static std::atomic<bool> down = true;
    server.SetHandler(
        [&](const HttpRequest& r) { return down && r.target.starts_with("/2/") ? HttpReply{500} : ServeTile(r); });
    Start({{}, {.id = 2, .offlineLevel = 4}}, "OfflineModeThreshold=2\n");
    ASSERT_TRUE(WaitFor([&] { return LMR_GetMapStyle(map) == 2; }));

    EXPECT_EQ(LMR_SetMapStyle(map, 1), 1);
    EXPECT_TRUE(WaitFor([&] { return LMR_GetMapStyle(map) == 2; })) << "the outage is still on";
    down = false;
    const auto storedOfflineTiles = [&] {
        std::set<std::string> stored;
        for (const HttpRequest& request : server.Requests("/2/4/")) {
            int x = 0, y = 0;
            sscanf(request.target.c_str(), "/2/4/%d/%d.png", &x, &y);
            char file[64];
            snprintf(file, sizeof file, "cache\\000002\\04\\%06d\\000002_04_%06d_%06d", x, x, y);
            if (Exists(file))
                stored.insert(request.target);
        }
        return stored.size();
    };
    EXPECT_TRUE(WaitFor([&] { return storedOfflineTiles() == 12; })) << storedOfflineTiles();
    EXPECT_TRUE(WaitFor([&] { return !ShowsOfflineNotice(); }));
}

TEST_F(ViewTest, NewsOfAnEarlierOutageDoesNotUndoTheHostsChoiceOfStyle)
{
    server.SetHandler([](const HttpRequest& request) {
        if (request.target == "/probe")
            return HttpReply{.status = 503, .delay = 100s};
        return request.target.starts_with("/1/") ? HttpReply{503} : ServeTile(request);
    });
    Start({{}, {.id = 2}, {.id = 3, .offlineLevel = 0}}, "OnlineCheckUrl=" + server.Url("/probe") + "\n");
    LookAtTokyo();
    LMR_DrawMap(map);
    // No message is pumped: the news that the network is gone still waits for the window, and a probe is in flight.
    while (server.Count("/probe") == 0)
        Sleep(1);

    EXPECT_EQ(LMR_SetMapStyle(map, 2), 1);
    server.EndDelays();
    // Releasing a map waits for the probe.
    MapWindow("other", {10, 10});
    LMR_DrawMap(map);
    EXPECT_TRUE(WaitFor([&] { return host->Look().Count(kWhite) == 0; }));
    EXPECT_EQ(std::tuple(LMR_GetMapStyle(map), server.Count("/2/"), ShowsOfflineNotice()), std::tuple(2, 9, false));
}

TEST_F(ViewTest, KeepsTheHostsChoiceOfStyleWhenForcedOffline)
{
    Start({{}, {.id = 2, .offlineLevel = 0}}, "ForceOfflineMode=1\n");
    ASSERT_TRUE(WaitFor([&] { return LMR_GetMapStyle(map) == 2; }));

    EXPECT_EQ(LMR_SetMapStyle(map, 1), 1);
    // The news comes to both windows together, to this one first.
    const MapWindow other("other", {10, 10});
    ASSERT_TRUE(WaitFor([&] { return LMR_GetMapStyle(other.map) == 2; }));
    LMR_DrawMap(map);
    EXPECT_EQ(std::pair(LMR_GetMapStyle(map), ShowsOfflineNotice()), std::pair(1, true));
}

TEST_F(ViewTest, FallsQuietWhenTilesArriveStaleOrBroken)
{
    server.SetHandler([](const HttpRequest& request) {
        return request.target.starts_with("/1/10/909")
                   ? HttpReply{200, "<html>"}
                   : HttpReply{200, ServeTile(request).body, {"Cache-Control: max-age=0"}};
    });
    Start({{}}, "MaxTryCount=1\n");
    LookAtTokyo();
    LMR_DrawMap(map);
    ASSERT_TRUE(WaitFor([&] { return server.Count() >= 9; }));
    for (int round = 0; round < 5; ++round)
        RenderInBackground();
    EXPECT_EQ(server.Count(), 9);
    EXPECT_TRUE(Shows(5, 5, TileColour(10, 908, 402)));

    // The host's next drawing asks again for what has expired, and shows the stale copy while it waits.
    LMR_DrawMap(map);
    EXPECT_EQ(host->Look().At(5, 5), TileColour(10, 908, 402));
    ASSERT_TRUE(WaitFor([&] { return server.Count() >= 18; })) << server.Count();
    for (const HttpRequest& request : server.Requests())
        EXPECT_EQ(server.Count(request.target), 2) << request.target;
}

TEST_F(ViewTest, ClearsWhatTheHostHasDeletedAlreadyButNotALockedTile)
{
    Start();
    LookAtTokyo();
    const std::string tile = PathOf("cache\\000001\\10\\000908\\000001_10_000908_000402");
    const auto drawWhole = [&] {
        LMR_DrawMap(map);
        return WaitFor([&] { return host->Look().Count(kWhite) == 0; });
    };
    for (const std::string gone : {"cache", "cache\\000001\\10", "cache\\000001\\10\\000908"}) {
        ASSERT_TRUE(drawWhole());
        std::filesystem::remove_all(PathOf(gone));
        const int asked = server.Count();
        EXPECT_EQ(LMR_ClearCache(map), 1) << gone;
        EXPECT_TRUE(drawWhole() && Exists(tile)) << "what comes later is stored";
        EXPECT_EQ(server.Count(), asked + 9);
    }
    EXPECT_EQ(TakeLog(), "");

    const HANDLE held = CreateFileA(tile.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(LMR_ClearCache(map), 0) << "a file that cannot be deleted";
    CloseHandle(held);
    EXPECT_TRUE(drawWhole());
}

TEST_F(ViewTest, SwitchesToAStyleOutsideTheCurrentZoomRangeAndNotifiesOnce)
{
    Start({{.id = 3, .minZoom = 12, .maxZoom = 14, .printable = false}, {.id = 1, .maxZoom = 8}});
    LMR_MapStyleInfo styles[2];
    ASSERT_EQ(LMR_GetMapStyleInfoCount(map), 2);
    ASSERT_EQ(LMR_GetMapStyleInfo(map, styles, 2), 1);
    EXPECT_EQ(std::tuple(styles[1].styleId, styles[1].name + ""s, styles[1].minZoom, styles[1].printable),
              std::tuple(3, "Style 3"s, 12, 0u));

    std::vector<int> zooms;
    host->onNotify = [&](int code, const void* record) {
        if (code == LMR_NOTIFY_ZOOM_CHANGED && LMR_DrawMap(map))
            zooms.push_back(static_cast<const LMR_ZoomChangedInfo*>(record)->zoom);
    };
    EXPECT_EQ(LMR_SetMapStyle(map, 3), 1);
    EXPECT_EQ(LMR_SetZoom(map, 12), 1);
    EXPECT_EQ(LMR_SetMapStyle(map, 2), 0);
    EXPECT_EQ(LMR_SetMapStyle(map, 1), 1);
    EXPECT_THAT(zooms, ElementsAre(12, 8));
}

TEST_F(ViewTest, KeepsItsCentreInTheHostsDatum)
{
    Configure(server);
    Open(LMR_DATUM_TOKYO);
    EXPECT_NEAR(Centre().first, 139.755161, 1e-8);
    uint32_t datum = 9;
    EXPECT_TRUE(LMR_GetDatum(map, &datum) && datum == LMR_DATUM_TOKYO);
    LMR_SetCenter(map, 139.7, 35.7);
    LMR_SetDatum(map, LMR_DATUM_ITRF);
    EXPECT_TRUE(LMR_GetDatum(map, &datum) && datum == LMR_DATUM_ITRF);
    EXPECT_NEAR(Centre().second, 35.703235, 1e-6);

    POINT screen = {320, 240};
    ClientToScreen(host->window, &screen);
    double lon, lat;
    EXPECT_EQ(LMR_ConvertToLonLat(map, screen.x, screen.y, 1, &lon, &lat), 1);
    EXPECT_NEAR(lat, 35.703235, 1e-6);
    LMR_SetCenter(map, 10, 85);
    EXPECT_EQ(Centre(), std::pair(10.0, 80.0));
}

TEST_F(ViewTest, ScrollsFitsAndZoomsAtTheWorldsEdge)
{
    Start();
    const LMR_PointNode northWest = {nullptr, 139, 36}, southEast = {nullptr, 140, 35};
    EXPECT_EQ(LMR_FitBoundsZoomOutOnly(map, &northWest, &southEast), 1);
    EXPECT_EQ(LMR_GetZoom(map), 5);
    EXPECT_EQ(LMR_FitBounds(map, &northWest, &southEast), 1);
    EXPECT_EQ(LMR_GetZoom(map), 9);
    EXPECT_EQ(Centre(), std::pair(139.5, 35.5));
    LMR_PageScroll(map, LMR_SCROLL_RIGHT);
    EXPECT_NEAR(Centre().first, 139.5 + 640 * 360.0 / (256 << 9), 1e-9);

    for (const auto& [direction, edge] : {std::pair(LMR_SCROLL_UP, 85.0511), {LMR_SCROLL_DOWN, -85.0511}}) {
        LMR_SetZoom(map, 0);
        LMR_PageScroll(map, direction);
        for (int zoom = 1; zoom <= 18; ++zoom)
            EXPECT_EQ(LMR_SetZoom(map, zoom), 1);
        EXPECT_NEAR(Centre().second, edge, 1e-4);
        EXPECT_EQ(LMR_DrawMap(map), 1);
    }
}

TEST_F(ViewTest, FollowsItsWindowsSizeAndOutlivesItsParent)
{
    Start({{.attribution = "credit"}});
    std::string heard;
    host->onNotify = [&](int code, const void* record) {
        const auto* const size = static_cast<const LMR_SizeChangedInfo*>(record);
        heard += code == LMR_NOTIFY_SIZE_CHANGED
                     ? std::to_string(size->width) + "x" + std::to_string(size->height) + " "
                     : std::to_string(code) + " ";
    };
    LMR_SetDrawScale(map, 1);
    for (const int side : {0, 1, 400})
        MoveWindow(host->window, 0, 0, side, side, TRUE);
    EXPECT_TRUE(WaitFor([&] { return host->Look().At(399, 0) != kWhite; }));
    DestroyWindow(host->parent);
    EXPECT_EQ(TakeLog(), "");

    EXPECT_EQ(LMR_GetHwnd(map), nullptr);
    EXPECT_EQ(LMR_DrawMap(map), 0);
    EXPECT_EQ(LMR_SetCenter(map, 1, 1), 1);
    EXPECT_EQ(heard, "0x0 1x1 400x400 0 ");
}

TEST_F(ViewTest, DrawsTheDecorationsOfAMetadataStyle)
{
    const HttpServer::Handler imagery =
        ServeImagery(MetadataXml(server, ProviderXml("(c) Microsoft Corporation", 0, 18) +
                                             ProviderXml(std::string(40, 'x') + " and other providers", 0, 18)));
    server.SetHandler(imagery);
    Configure(server);
    WriteUtf16(PathOf("MapStyle.txt"),
               Wide(Tabbed("FileFormatVersion|2\nMapUrl|1|3|" + server.Url("/meta") + "||\n" +
                           "MapStyle|3|1|aerial|1|5|5|1|0|1|<a href=\"http://127.0.0.1/\">x</a>\n|Zoom|5|1|1|0|\n")));
    Open();
    const Picture plain = DrawWhole();
    EXPECT_EQ(plain.Count(kLogoColour, {0, 460, 60, 480}), 60 * 20);
    EXPECT_GT(plain.Count(kBlue, {60, 440, 640, 480}), 50) << "the link";

    uint32_t on = 0;
    LMR_SetDrawScale(map, 7);
    LMR_SetDrawCenterMark(map, 8);
    LMR_SetSmartLabel(map, 9);
    for (uint32_t expected = 7; const auto get : {LMR_GetDrawScale, LMR_GetDrawCenterMark, LMR_GetSmartLabel})
        EXPECT_TRUE(get(map, &on) && on == expected++) << on;
    const Picture decorated = host->Draw();
    decorated.Save("decorations");
    EXPECT_GT(decorated.Count(0, {60, 466, 210, 480}), 100) << "the scale bar";
    EXPECT_NEAR(decorated.Count(0, {300, 220, 340, 260}), 52, 2) << "the centre mark";

    server.SetHandler([&](const HttpRequest& request) {
        return request.target == "/logo" ? HttpReply{200, "no image"} : imagery(request);
    });
    Open();
    const Picture withoutLogo = DrawWhole();
    withoutLogo.Save("without-logo");
    EXPECT_EQ(withoutLogo.Count(RGB(90, 120, 90), {0, 460, 60, 480}), 60 * 20) << "the tiles where the logo was";
    EXPECT_GT(withoutLogo.Count(kBlue, {0, 440, 640, 480}), 50) << "the link";
}

TEST_F(ViewTest, DrawsAnAttributionOfAnyLength)
{
    const auto linkPixels = [&](const std::string& text) {
        Start({{.attribution = "<a href=\"u\">" + text + "</a>"}}, "ForceOfflineMode=1\n");
        return host->Draw().Count(kBlue);
    };
    EXPECT_GT(linkPixels("A&B"), linkPixels("AB") + 3) << "an ampersand is no mnemonic";

    Start({{.attribution = std::string(30'000, 'x') + "<a href=\"http://127.0.0.1/\">link</a>"}});
    EXPECT_GT(host->Draw().Count(kBlue, {0, 440, 640, 480}), 10);
}
