#include "api/MapFixture.h"
#include "support/UserInput.h"

#include <commctrl.h>

class InputTest : public MapFixture {
protected:
    // Two markers and a line that cross at (100, 100), a lone marker, a polygon, and a marker that cannot be selected.
    void StartScene()
    {
        StartBlank();
        LMR_AddLayer(map, "fixed", "", 0, 1, 0, 1);
        AddMarker("a", {100, 100}, "tip");
        AddMarker("b", {102, 100});
        AddMarker("lone", {300, 100});
        AddMarker("post", {500, 100}, "", "fixed");
        AddPolyline(map, "L", "line", Path({{100, 50}, {100, 200}}));
        AddPolygon(map, "L", "area", Path({{200, 200}, {260, 200}, {260, 260}}));
        LMR_DrawMap(map);
        Listen();
    }

    void Listen()
    {
        SetForegroundWindow(host->parent);
        host->onNotify = [this](int code, const void* record) { heard += Describe(code, record) + " "; };
    }

    std::string Describe(int code, const void* record)
    {
        std::ostringstream text;
        text << code;
        if (code >= LMR_NOTIFY_LEFT_CLICK && code <= LMR_NOTIFY_RIGHT_DOUBLE_CLICK) {
            const auto& info = *static_cast<const LMR_ObjectEventInfo*>(record);
            text << '(' << info.objectId << ',' << info.selectableObjectId << ')';
            position = {info.lon, info.lat};
        } else if (code == LMR_NOTIFY_ZOOM_CHANGED) {
            text << '(' << static_cast<const LMR_ZoomChangedInfo*>(record)->zoom << ')';
        } else if (code == LMR_NOTIFY_SELECTION_CHANGED) {
            const auto& info = *static_cast<const LMR_SelectionChangedInfo*>(record);
            text << '(' << info.markerCount << info.polylineCount << info.polygonCount << ')';
        } else if (code == LMR_NOTIFY_OBJECT_DRAG) {
            const auto& info = *static_cast<const LMR_ObjectDragInfo*>(record);
            text << '(' << info.screenX << ',' << info.screenY;
            for (uint32_t i = 0; i < info.objectCount; ++i)
                text << ',' << info.objectIds[i];
            text << ')';
            position = {info.lon, info.lat};
        }
        return text.str();
    }

    std::string Heard() { return std::exchange(heard, {}); }

    std::pair<double, double> Exactly(POINT pixel) const
    {
        std::pair<double, double> at;
        LMR_ConvertToLonLat(map, pixel.x, pixel.y, 0, &at.first, &at.second);
        return at;
    }

    void ExpectAt(POINT pixel, std::pair<double, double> expected) const
    {
        EXPECT_NEAR(Exactly(pixel).first, expected.first, 1e-9);
        EXPECT_NEAR(Exactly(pixel).second, expected.second, 1e-9);
    }

    void Click(POINT pixel) { user.Click(host->window, pixel); }
    void Drag(POINT from, POINT to) { user.Drag(host->window, from, to); }

    UserInput user;
    std::string heard;
    std::pair<double, double> position;
};

TEST_F(InputTest, ClicksPickAndNotify)
{
    StartScene();
    Click({300, 100});
    EXPECT_EQ(Heard(), "50(100) 1(lone,lone) ");
    EXPECT_EQ(position, Exactly({300, 100}));
    EXPECT_EQ(host->Look().At(300, 100), kRed ^ kHighlight);

    user.Holding(VK_SHIFT, [&] { Click({250, 210}), Click({400, 400}); });
    EXPECT_EQ(Heard(), "50(101) 1(area,area) 1(,) ");
    user.DoubleClick(host->window, {500, 100});
    EXPECT_EQ(Heard(), "1(post,) 3(post,) ");
    user.DoubleClick(host->window, {100, 180}, MOUSEEVENTF_RIGHTDOWN);
    EXPECT_EQ(Heard(), "2(line,line) 4(line,line) ");
    Click({400, 400});
    EXPECT_EQ(Heard(), "50(000) 1(,) ");

    const char* const id = "lone";
    LMR_SelectObjects(map, &id, 1);
    Click({300, 100});
    EXPECT_EQ(Heard(), "1(lone,lone) ") << "the host knows of this selection already";
    AddMarker(id, {300, 100});
    Click({300, 100});
    EXPECT_EQ(Heard(), "1(lone,lone) ") << "replaced, and so deselected, and selected again";
    LMR_RemoveObjects(map, &id, 1);
    Click({400, 400});
    EXPECT_EQ(Heard(), "50(000) 1(,) ");

    LMR_SetZoom(map, 0);
    Heard();
    user.Click(host->window, {5, 5}, MOUSEEVENTF_RIGHTDOWN);
    EXPECT_EQ(Heard(), "") << "beyond the world's edge";
}

TEST_F(InputTest, CtrlCyclesThroughWhatLiesUnderThePointer)
{
    StartScene();
    std::string picked;
    for (int i = 0; i < 4; ++i) {
        user.Holding(VK_CONTROL, [&] { Click({100, 100}); });
        picked += Selection();
    }
    EXPECT_EQ(picked, "b a line b ");
}

TEST_F(InputTest, ADragPansOrHandsTheSelectionToTheHost)
{
    StartScene();
    const auto grabbed = Exactly({400, 300});
    user.Press(host->window, {400, 300});
    user.MoveTo(host->window, {402, 302});
    ExpectAt({400, 300}, grabbed);
    user.MoveTo(host->window, {460, 340});
    EXPECT_EQ(host->Look().At(360, 140), kRed) << "the picture follows while the button is down";
    user.Release();
    ExpectAt({460, 340}, grabbed);
    EXPECT_EQ(Heard(), "");

    const char* const ids[] = {"area", "line", "lone"};
    LMR_SelectObjects(map, ids, 3);
    Drag({360, 140}, {380, 160});
    EXPECT_EQ(Heard(), "100(400,170,lone,line,area) ");
    ExpectAt({360, 140}, position);
    ExpectAt({460, 340}, grabbed);

    user.Holding(VK_SHIFT, [&] { Drag({360, 140}, {370, 140}); });
    EXPECT_EQ(Heard(), "50(011) ") << "what Shift deselects is not dragged";
    ExpectAt({470, 340}, grabbed);
}

TEST_F(InputTest, APanShiftsTheLastPictureAndEndsWhenItsReleaseIsLost)
{
    Start();
    Listen();
    LookAt(10, 908 * 256, 402 * 256);
    DrawWhole();
    user.Press(host->window, {200, 200});
    user.MoveTo(host->window, {300, 260});
    const Picture panning = host->Look();
    panning.Save("pan");
    EXPECT_EQ(std::pair(panning.At(99, 70), panning.At(100, 60)), std::pair(kWhite, TileColour(10, 908, 402)));

    ReleaseCapture();
    user.MoveTo(host->window, {700, 260});
    user.Release();
    user.MoveTo(host->window, {310, 260});
    EXPECT_TRUE(Shows(99, 70, TileColour(10, 907, 402)));
    EXPECT_EQ(host->Look().At(100, 70), TileColour(10, 908, 402));
}

TEST_F(InputTest, TheWheelZoomsOneLevelAboutThePointer)
{
    StartScene();
    user.MoveTo(host->window, {500, 130});
    const auto pointed = Exactly({500, 130});
    for (const int delta : {360, 120, -120}) {
        user.Wheel(delta);
        ExpectAt({500, 130}, pointed);
    }
    EXPECT_EQ(Heard(), "5(13) 5(14) 5(13) ");

    LMR_SetZoom(map, 18);
    const auto deepest = Exactly({0, 0});
    user.Wheel(120);
    ExpectAt({0, 0}, deepest);
}

TEST_F(InputTest, ARectangleAndACircleSelectWhatLiesWhollyInside)
{
    StartScene();
    const Picture plain = host->Look();
    for (const auto& [mode, from, to, name] :
         {std::tuple(LMR_MODE_SELECT_RECTANGLE, POINT{50, 40}, POINT{250, 270}, "band"),
          {LMR_MODE_SELECT_CIRCLE, POINT{110, 130}, POINT{190, 190}, "circle"}}) {
        LMR_SetOperationMode(map, mode);
        EXPECT_EQ(LMR_GetOperationMode(map), mode);
        user.Press(host->window, from);
        user.MoveTo(host->window, to);
        host->Look().Save(name);
        EXPECT_GT(host->Look().Count(0), plain.Count(0) + 100) << name;
        user.Release();
        EXPECT_EQ(Selection(), "a b line ");

        user.Holding(VK_SHIFT, [&] { Drag({290, 90}, {520, 110}); });
        EXPECT_THAT(Selection(), HasSubstr("a b lone line "));
        Click({400, 400});
        EXPECT_THAT(Heard(), testing::AllOf(testing::StartsWith("50(210) 50(31"), testing::EndsWith(" 50(000) ")));
        EXPECT_TRUE(host->Look() == plain);
    }
}

TEST_F(InputTest, ACircleSelectsNothingFarAwayAtADeepZoom)
{
    StartScene();
    LMR_RemoveObjects(map, nullptr, 0);
    LMR_SetZoom(map, 18);
    // 65536 squared is 0 in 32 bits.
    AddMarker("far", {100 + 65536, 100});
    AddPolyline(map, "L", "long", Path({{100, 100}, {100, 100 + 65536}}));
    LMR_SetOperationMode(map, LMR_MODE_SELECT_CIRCLE);
    Drag({100, 100}, {150, 100});
    EXPECT_EQ(Selection(), "");
}

TEST_F(InputTest, TheZoomToolsCentreOnTheBand)
{
    StartScene();
    const std::tuple<int, POINT, POINT, const char*> cases[] = {
        {LMR_MODE_ZOOM_IN, {100, 100}, {100, 100}, "5(13) "},  {LMR_MODE_ZOOM_IN, {200, 100}, {280, 150}, "5(16) "},
        {LMR_MODE_ZOOM_IN, {200, 100}, {210, 110}, "5(18) "},  {LMR_MODE_ZOOM_IN, {30, 40}, {30, 40}, ""},
        {LMR_MODE_ZOOM_OUT, {200, 100}, {400, 300}, "5(17) "},
    };
    for (const auto& [mode, from, to, expected] : cases) {
        LMR_SetOperationMode(map, mode);
        const auto middle = Exactly({(from.x + to.x) / 2, (from.y + to.y) / 2});
        Drag(from, to);
        EXPECT_EQ(Heard(), expected);
        ExpectAt({320, 240}, middle);
    }
    EXPECT_EQ(TakeLog(), "");
}

TEST_F(InputTest, F5ReloadsAtMostOnceInItsInterval)
{
    Start({{}}, "[Map]\nReloadInterval=1000\n");
    Listen();
    LookAt(10, 908 * 256, 402 * 256);
    DrawWhole();
    user.MoveTo(host->window, {10, 10});
    server.SetHandler([](const HttpRequest&) { return HttpReply{200, MakePng(256, 256, kBlue)}; });
    user.Holding(VK_F5, [] {});
    EXPECT_TRUE(WaitFor([&] { return host->Look().Count(kBlue) == 640 * 480; }));
    server.SetHandler(ServeTile);
    user.Holding(VK_F5, [] {});
    EXPECT_EQ(host->Look().Count(kBlue), 640 * 480);
}

TEST_F(InputTest, ThePointerShowsItsCursorAndAMarkersText)
{
    StartScene();
    const auto cursorAt = [&](POINT pixel) {
        user.MoveTo(host->window, pixel);
        return GetCursor();
    };
    const auto own = [](int id) {
        return LoadImageA(GetModuleHandleA("Lumaro"), MAKEINTRESOURCEA(id), IMAGE_CURSOR, 0, 0,
                          LR_DEFAULTSIZE | LR_SHARED);
    };
    EXPECT_EQ(cursorAt({500, 100}), LoadCursorA(nullptr, IDC_ARROW));
    EXPECT_EQ(cursorAt({120, 100}), own(121));
    user.MoveTo(host->window, {121, 101});

    const HWND tooltip = FindWindowA(TOOLTIPS_CLASSA, nullptr);
    ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(tooltip); }));
    Picture::OfScreen(host->window).Save("tooltip");
    user.MoveTo(host->window, {100, 180});
    EXPECT_EQ(SendMessageA(tooltip, TTM_GETTOOLCOUNT, 0, 0), 1) << "it stays over a line";
    user.MoveTo(host->window, {400, 400});
    EXPECT_EQ(SendMessageA(tooltip, TTM_GETTOOLCOUNT, 0, 0), 0);

    for (LONG mode = 1; const int id : {116, 117, 113, 114}) {
        LMR_SetOperationMode(map, mode);
        EXPECT_TRUE(own(id) && cursorAt({400 + mode++, 400}) == own(id)) << id;
    }
    Picture(240, 40, [&](HDC dc) {
        PatBlt(dc, 0, 0, 240, 20, BLACKNESS);
        for (int x = 4; const int id : {113, 114, 116, 117, 121, 123})
            DrawIcon(dc, std::exchange(x, x + 40), 4, static_cast<HICON>(own(id)));
    }).Save("cursors");
}

TEST_F(InputTest, OpensWebLinksAndNothingElse)
{
    RegistrySandbox classes(HKEY_CLASSES_ROOT);
    for (const std::string scheme : {"http", "evil"}) {
        classes.SetText(scheme.c_str(), "URL Protocol", "");
        classes.SetText((scheme + "\\shell\\open\\command").c_str(), "", "cmd.exe /c echo %1>>" + PathOf("opened.txt"));
    }
    const std::pair<std::string, std::string> links[] = {
        {"evil:payload", "evil:payload"},
        {"C:\\windows\\notepad.exe", "C:\\windows\\notepad.exe"},
        {"http://127.0.0.1/\" --flag", "http://127.0.0.1/\" --flag"},
        {"ftp://user:secret@127.0.0.1/x?key=secret", "ftp://127.0.0.1/x"},
        {"//user:secret@127.0.0.1/x", "//127.0.0.1/x"},
        {"http://127.0.0.1/terms", ""},
    };
    for (const auto& [link, logged] : links) {
        Start({{.attribution = "See <a href=\"" + link + "\">the terms of use</a>"}});
        Listen();
        LMR_DrawMap(map);
        Click({620, 474});
        EXPECT_EQ(Heard(), "");
        const std::string log = TakeLog();
        if (logged.empty())
            EXPECT_EQ(log.find("link is not a web address"), log.npos);
        else
            EXPECT_THAT(log, HasSubstr("link is not a web address(" + logged + ").")) << link;
    }
    EXPECT_TRUE(WaitFor([] { return Read("opened.txt") == "http://127.0.0.1/terms\r\n"; })) << Read("opened.txt");
}

TEST_F(InputTest, AHandlerMayDrawChangeTheModeOrReleaseTheMap)
{
    const std::pair<int, std::function<void()>> gestures[] = {
        {LMR_NOTIFY_WINDOW_DESTROYED, [&] { DestroyWindow(host->parent); }},
        {LMR_NOTIFY_WINDOW_DESTROYED, [&] { host->Release(); }},
        {LMR_NOTIFY_LEFT_CLICK,
         [&] {
             Click({300, 100});
         }},
        {LMR_NOTIFY_RIGHT_CLICK,
         [&] {
             user.Click(host->window, {300, 100}, MOUSEEVENTF_RIGHTDOWN);
         }},
        {LMR_NOTIFY_LEFT_DOUBLE_CLICK,
         [&] {
             user.DoubleClick(host->window, {120, 100});
         }},
        {LMR_NOTIFY_RIGHT_DOUBLE_CLICK,
         [&] {
             user.DoubleClick(host->window, {300, 100}, MOUSEEVENTF_RIGHTDOWN);
         }},
        {LMR_NOTIFY_ZOOM_CHANGED,
         [&] {
             user.MoveTo(host->window, {50, 50}), user.Wheel(120);
         }},
        {LMR_NOTIFY_ZOOM_CHANGED,
         [&] {
             LMR_SetOperationMode(map, LMR_MODE_ZOOM_IN), Drag({10, 10}, {90, 90});
         }},
        {LMR_NOTIFY_ZOOM_CHANGED, [&] { LMR_SetZoom(map, 3); }},
        {LMR_NOTIFY_SIZE_CHANGED, [&] { MoveWindow(host->window, 0, 0, 300, 300, TRUE); }},
        {LMR_NOTIFY_SELECTION_CHANGED,
         [&] {
             Drag({120, 100}, {200, 100});
         }},
        {LMR_NOTIFY_SELECTION_CHANGED,
         [&] {
             LMR_SelectObjects(map, nullptr, 0), Click({400, 400});
         }},
        {LMR_NOTIFY_SELECTION_CHANGED,
         [&] {
             LMR_SetOperationMode(map, LMR_MODE_SELECT_CIRCLE), Drag({300, 90}, {300, 150});
         }},
        {LMR_NOTIFY_OBJECT_DRAG,
         [&] {
             Drag({300, 100}, {400, 100});
         }},
    };
    const std::function<int()> calls[] = {
        [&] { return LMR_DrawMap(map); },
        [&] { return LMR_SetOperationMode(map, LMR_MODE_ZOOM_OUT); },
        [&] { return host->map = nullptr, LMR_ReleaseMap(map); },
    };
    for (const auto& [wanted, gesture] : gestures) {
        for (const auto& call : calls) {
            StartScene();
            std::optional<int> result;
            host->onNotify = [&, code = wanted](int heardCode, const void*) {
                if (heardCode == code && !result)
                    result.emplace(), result = call();
            };
            gesture();
            EXPECT_EQ(result, 1) << "notification " << wanted << ", call " << &call - calls;
            EXPECT_EQ(GetCapture(), nullptr);
            Stop();
            EXPECT_EQ(TakeLog(), "");
        }
    }
}
