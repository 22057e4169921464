#include "api/MapFixture.h"

#include <future>
#include <set>

using LibraryTest = MapFixture;

namespace {

DWORD RunCarelessHost(const std::string& how)
{
    const HANDLE process = StartProgram("careless_host.exe " + how);
    DWORD status = STILL_ACTIVE;
    WaitFor([&] { return !GetExitCodeProcess(process, &status) || status != STILL_ACTIVE; });
    TerminateProcess(process, STILL_ACTIVE);
    return status;
}

}  // namespace

TEST_F(LibraryTest, PairsEveryStartWithAStop)
{
    EXPECT_EQ(MapWindow().map, nullptr) << "not started";
    EXPECT_EQ(LMR_Initialize(), 0) << "no styles";
    Configure(server);
    TakeLog();
    EXPECT_EQ(LMR_Initialize(), 0);
    EXPECT_THAT(TakeLog(), HasSubstr("Error [LMR_Initialize] library is initialized already."));
    EXPECT_EQ(LMR_Finalize(), 1);
    EXPECT_EQ(LMR_Finalize(), 1);
    EXPECT_THAT(TakeLog(), HasSubstr("Error [LMR_Finalize] library is finalized already."));

    Start();
    EXPECT_EQ(LMR_Finalize(), 0) << "a map is still open";
    EXPECT_THAT(TakeLog(), HasSubstr("UnregisterClass failed(error=1412)."));
    EXPECT_EQ(LMR_DrawMap(map), 0);
    Stop();

    DeleteFileA("ItrfParam.dat");
    EXPECT_EQ(LMR_Initialize(), 0);
    EXPECT_THAT(TakeLog(), HasSubstr("QTX_CreateItrfObject failed."));
}

TEST_F(LibraryTest, TheHostsProxyWinsAndIsReadWithinItsArrays)
{
    LMR_ProxyInfo proxy;
    std::memset(&proxy, 'x', sizeof proxy);
    EXPECT_EQ(LMR_SetProxy(&proxy), 0);
    EXPECT_THAT(TakeLog(), HasSubstr("[LMR_SetProxy] argument is wrong."));
    proxy.type = LMR_PROXY_DIRECT;
    proxy.port = 65535;
    EXPECT_EQ(LMR_SetProxy(&proxy), 1);

    Start();
    proxy = {};
    EXPECT_EQ(LMR_GetProxy(&proxy), 1);
    EXPECT_EQ(proxy.port, 65535u);
    EXPECT_EQ(proxy.password, std::string(255, 'x'));
}

TEST_F(LibraryTest, RefusesBadHandlesAndArgumentsWithOneLogLine)
{
    Start();
    const HMAP released = MapWindow("other").map;
    const MapWindow successor("other");
    double number;
    char id[8];
    LMR_MapStyleInfo style;
    LMR_PolylineInfo line = {};
    const char* const ids[] = {nullptr};
    const LMR_PointNode west = {nullptr, 1, 1}, east = {nullptr, 2, 1};
    const std::tuple<std::function<int()>, int, const char*> cases[] = {
        {[&] { return LMR_GetZoom(nullptr); }, -1, "[LMR_GetZoom] argument is null."},
        {[&] { return LMR_GetLayerCount(released); }, -1, "[LMR_GetLayerCount] argument is invalid."},
        {[&] { return LMR_ReleaseMap(released); }, 0, "[LMR_ReleaseMap] argument is invalid."},
        {[&] { return LMR_GetCenter(map, &number, nullptr); }, 0, "[LMR_GetCenter] argument is null."},
        {[&] { return LMR_SelectObjects(map, ids, 1); }, 0, "[LMR_SelectObjects] argument is null."},
        {[&] { return LMR_HitTest(map, 0, 0, 0, id, -1); }, 0, "[LMR_HitTest] argument is invalid."},
        {[&] { return LMR_FitBounds(map, &east, &west); }, 0, "[LMR_FitBounds] argument is wrong."},
        {[&] { return LMR_PageScroll(map, 5); }, 0, "[LMR_PageScroll] argument is wrong."},
        {[&] { return LMR_GetMapStyleInfo(map, &style, 0); }, 0, "[LMR_GetMapStyleInfo] mapStyleInfo is small."},
        {[&] { return LMR_AddPolylinePoints(&line, &number, 1); }, 0, "[LMR_AddPolylinePoints] size is wrong."},
        {[&] { return LMR_SetZoom(map, 19); }, 0,
         "Error [LMR_SetZoom] exception is caught. exception([BRV::Map::MapView::SetZoom] zoom is invalid.)"},
        {[&] { return LMR_SetCenter(map, NAN, 0); }, 0, "lon is out of range."},
        {[&] { return LMR_SetDatum(map, 3); }, 0, "[BRV::Map::Map::SetDatum] argument is invalid."},
        {[&] { return LMR_SetOperationMode(map, 5); }, 0,
         "[BRV::Map::Map::SetOperationMode] operationMode is invalid."},
        {[&] { return LMR_ConvertToLonLat(map, INT_MIN, 0, 0, &number, &number); }, 0, "lon is out of range."},
    };
    for (const auto& [call, failure, logged] : cases) {
        EXPECT_EQ(call(), failure) << logged;
        const std::string log = TakeLog();
        EXPECT_THAT(log, HasSubstr(logged));
        EXPECT_EQ(std::ranges::count(log, '\n'), 1) << log;
    }
}

TEST_F(LibraryTest, NotifiesAWindowOfTheHostsChoice)
{
    Start();
    MapWindow listener("listener", {10, 10});
    std::string heard;
    host->onNotify = [&](int code, const void*) { heard += "parent" + std::to_string(code); };
    listener.onNotify = [&](int code, const void*) { heard += "listener" + std::to_string(code); };
    const HMAP own = LMR_CreateMapEx("own", "cache", LMR_DATUM_ITRF, host->parent, listener.parent, MapWindow::kNotify);
    EXPECT_EQ(GetParent(LMR_GetHwnd(own)), host->parent);

    heard.clear();
    EXPECT_EQ(LMR_SetZoom(own, 9) + LMR_ReleaseMap(own), 2);
    EXPECT_EQ(heard, "listener5listener0");
    host->onNotify = nullptr;
}

TEST_F(LibraryTest, NeverHandsOutAHandleTwice)
{
    Start();
    std::set<HMAP> handles;
    for (int i = 0; i < 30; ++i)
        EXPECT_TRUE(handles.insert(MapWindow("other", {10, 10}).map).second);
}

TEST_F(LibraryTest, OnlyItsWindowsThreadReleasesAMapWhileTheWindowLives)
{
    Start();
    const auto releaseElsewhere = [](HMAP handle) {
        return std::async(std::launch::async, LMR_ReleaseMap, handle).get();
    };
    EXPECT_EQ(releaseElsewhere(map), 0);
    EXPECT_THAT(TakeLog(), HasSubstr("Error [LMR_ReleaseMap]"));
    ASSERT_EQ(LMR_GetHwnd(map), host->window);
    DrawWhole();

    DestroyWindow(host->parent);
    EXPECT_EQ(releaseElsewhere(std::exchange(host->map, nullptr)), 1);

    HMAP orphan = nullptr;
    std::thread([&] {
        const HWND parent = CreateWindowA("Static", "", WS_POPUP, 0, 0, 9, 9, nullptr, nullptr, nullptr, nullptr);
        orphan = LMR_CreateMap("orphan", "cache", LMR_DATUM_ITRF, parent, WM_APP);
    }).join();
    EXPECT_EQ(LMR_ReleaseMap(orphan), 1) << "its window went with its thread";
}

TEST_F(LibraryTest, AMapThatCannotBeCreatedLeavesItsIdFree)
{
    Start();
    const std::tuple<const char*, const char*, uint32_t, HWND, const char*> cases[] = {
        {"MAP", "cache", 1, host->parent, "MapManager::Add failed."},
        {"new", "cache", 2, host->parent, "datum is not defined."},
        {"new", "no\\parent", 1, host->parent, "CacheManager::GetCache failed."},
        {"new", "cache", 1, nullptr, "MapView::CreateChildWindow parent is null."},
        {"new", "cache", 1, reinterpret_cast<HWND>(0x7770), "Map::CreateChildWindow failed."},
    };
    for (const auto& [id, cache, datum, parent, logged] : cases) {
        EXPECT_EQ(LMR_CreateMapEx(id, cache, datum, parent, nullptr, WM_APP), nullptr);
        EXPECT_THAT(TakeLog(), HasSubstr(logged));
    }
    EXPECT_NE(MapWindow("new").map, nullptr);
}

TEST_F(LibraryTest, ACarelessHostEndsPromptlyAndKeepsItsTiles)
{
    Configure(server);
    EXPECT_EQ(RunCarelessHost("unload"), 42u);

    server.SetHandler([](const HttpRequest& request) {
        return request.target == "/1/5/28/12.png" ? ServeTile(request) : HttpReply{.delay = 100s};
    });
    for (const std::string how : {"exit", "free", "plugin"}) {
        EXPECT_EQ(RunCarelessHost(how), 42u) << how;
        EXPECT_THAT(Read(how + "\\000001\\05\\List.dat"), HasSubstr("000001_05_000028_000012")) << how;
    }
    EXPECT_EQ(Read("plugin.txt"), "released 1, finalized 1");
}
