// Seeded and bounded. LUMARO_TEST_SEED picks another seed; each test names the variable that makes it run longer.
#include "api/MapFixture.h"
#include "api/Modal.h"
#include "api/ParamTables.h"
#include "api/SampleWorkspace.h"
#include "support/Imagery.h"
#include "support/UserInput.h"

#include <atomic>
#include <filesystem>
#include <random>

namespace {

// A variable that is set but doesn't start with a number counts as 0, because that is what atoi
// returns; the fallback applies only when the variable is unset.
int Setting(const char* name, int fallback)
{
    const char* const value = std::getenv(name);
    return value ? std::atoi(value) : fallback;
}

// Read once, before the tests start. The generators in this file are seeded from it, so the same
// value gives the same random choices again.
const int kSeed = Setting("LUMARO_TEST_SEED", 1);

// One to three changes: to a byte, to a stretch, to the length, or to a whole field.
std::string Mutate(std::string bytes, std::mt19937& random, bool isUtf16)
{
    // The four-zero token needs the s suffix: as a plain literal it would end at its first zero
    // byte and be a second empty string.
    const std::string tokens[] = {
        "",      "-1", "0",    "3",  "19", "2147483647", "-2147483648",      "99999999999", "nan",
        "1e308", "\t", "\r\n", "\"", "'",  "..\\",       "\xFF\xFF\xFF\x7F", "\0\0\0\0"s,   std::string(300, 'x')};
    const size_t unit = isUtf16 ? 2 : 1;
    // An erase can empty the text, and the size check then ends the loop before the modulus below
    // would divide by zero.
    for (int changes = 1 + random() % 3; changes > 0 && bytes.size() >= unit; --changes) {
        // Positions and lengths are whole units, so that cuts and copies don't split a UTF-16
        // character. With 101 bytes and a unit of 2, at is an even number from 0 to 98.
        const size_t at = random() % (bytes.size() / unit) * unit;
        const size_t length = random() % 40 * unit;
        std::string token;
        // For UTF-16 each byte of the token gets a zero byte after it, which makes it a
        // little-endian code unit.
        for (const char c : tokens[random() % std::size(tokens)])
            token += isUtf16 ? std::string{c, '\0'} : std::string{c};

        switch (random() % 8) {
        case 0:
            bytes[at] ^= 1 << random() % 8;
            break;
        case 1:
            // One time in eight everything from at onwards is cut off; otherwise at most 39 units
            // go, and erase stops at the end of the text by itself.
            bytes.erase(at, random() % 8 ? length : bytes.npos);
            break;
        case 2:
            // The stretch is copied out by substr before the insert moves anything, so source and
            // target may overlap.
            bytes.insert(at, bytes.substr(random() % (bytes.size() / unit) * unit, length));
            break;
        case 3:
            // Near the end fewer bytes are replaced than the token has, so the text can grow.
            bytes.replace(at, token.size(), token);
            break;
        // Half of the changes land here and swap the field after the next separator. With at 0 and
        // the token "-1", "a\tbc\td" has its separator at 1, the field runs from 2 up to 4, and
        // the result is "a\t-1\td". When no closing separator follows, npos makes the count so
        // large that replace runs to the end. The size check keeps the start within the range that
        // replace accepts without throwing.
        default:
            if (const size_t start = bytes.find_first_of("\t> ", at);
                start != bytes.npos && start + unit <= bytes.size())
                bytes.replace(start + unit, bytes.find_first_of("\t\r< ", start + unit) - start - unit, token);
        }
    }
    return bytes;
}

// GetGuiResources and GetProcessHandleCount give 0 under Wine.
std::pair<int, int> CountGdiObjectsAndHandles()
{
    std::pair<int, int> counts;
    // There is no list to ask for, so each possible value is tried, and those the system
    // recognises are counted.
    for (uintptr_t value = 1; value < 65536; ++value) {
        DWORD flags;
        counts.first += GetObjectType(reinterpret_cast<HGDIOBJ>(value)) != 0;
        // Handle values are multiples of 4, so the other values are skipped before the system is
        // asked. The limit of 8192 leaves room for 2047 handles; any above it are not counted.
        counts.second +=
            value % 4 == 0 && value < 8192 && GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags);
    }
    return counts;
}

}  // namespace

// LUMARO_TEST_MUTATIONS sets the number for each kind of file.
class DamagedInputTest : public MapFixture {
protected:
    // `check` reads the damaged file.
    static void Damage(const std::string& name, const std::string& good, const std::function<void()>& check)
    {
        // A fresh generator for each call keeps a test's mutations independent of which tests ran
        // before it. Mutation 57 still depends on the draws of the 57 before it, so it can't be
        // generated alone.
        std::mt19937 random(kSeed);
        // The loop stops at the first failure, which leaves the damaged file that caused it as the
        // last one written.
        for (int i = 0, count = Setting("LUMARO_TEST_MUTATIONS", 100); i < count && !HasFailure(); ++i) {
            SCOPED_TRACE("mutation " + std::to_string(i));
            // Each mutation starts from the good text, so damage doesn't pile up. The byte order
            // mark decides whether the text is treated as UTF-16.
            Write(PathOf(name), Mutate(good, random, good.starts_with("\xFF\xFE")));
            check();
        }
    }

    // Whatever the library has accepted must also be usable.
    static void StartAndUse(const std::function<void(const MapWindow&)>& use = {})
    {
        // Refusing to start is a valid answer to a damaged file, and so is failing to create the
        // map. Finalizing must succeed in each case.
        if (LMR_Initialize()) {
            // The window belongs to the if statement, so it is destroyed before LMR_Finalize is
            // called.
            if (const MapWindow small("map", {64, 64}, LMR_DATUM_TOKYO); small.map) {
                EXPECT_EQ(LMR_DrawMap(small.map), 1);
                if (use)
                    use(small);
            }
        }
        EXPECT_EQ(LMR_Finalize(), 1);
    }

    // A damaged address might lead anywhere, so every request goes to the loopback server, as a proxy.
    void StayOnThisMachine() const
    {
        const LMR_ProxyInfo proxy = {LMR_PROXY_NAMED, "127.0.0.1", uint32_t(server.Port()), "", ""};
        LMR_SetProxy(&proxy);
    }

    void DamageObjects(const std::string& good, const std::function<int()>& read)
    {
        StartBlank();
        Write(PathOf("good.txt"), kSampleWorkspace);
        LMR_LoadWorkspace(map, "good.txt");
        Damage("damaged.txt", good, [&] {
            // A refused file must leave the map exactly as it was, not half loaded. This also
            // means that the next mutation needs no reload after a refusal.
            if (!read()) {
                EXPECT_EQ(Workspace(), kSampleWorkspace);
                return;
            }
            EXPECT_EQ(LMR_DrawMap(map), 1);
            HitTest(320, 240);
            Workspace();
            EXPECT_EQ(LMR_LoadWorkspace(map, "state.txt"), 1) << "what was saved can be loaded";
            // Puts the sample back last, because the next mutation may be refused and is then
            // compared with it.
            LMR_LoadWorkspace(map, "good.txt");
        });
    }
};

TEST_F(DamagedInputTest, Workspace)
{
    DamageObjects(kSampleWorkspace, [&] { return LMR_LoadWorkspace(map, "damaged.txt"); });
}

TEST_F(DamagedInputTest, ObjectFile)
{
    DamageObjects(kSampleObjectFile, [&] { return LMR_ImportObjects(map, "", "damaged.txt", 1); });
}

TEST_F(DamagedInputTest, StyleFile)
{
    Configure(server, {{.minZoom = 4, .maxZoom = 6, .attribution = "<a href=\"u\">a</a>", .offlineLevel = 4}},
              "ForceOfflineMode=1\n");
    // Kind 3 would fetch metadata even when forced offline.
    StayOnThisMachine();
    Damage("MapStyle.txt", Read("MapStyle.txt"), [] { StartAndUse(); });
}

TEST_F(DamagedInputTest, CacheIndex)
{
    // A first run with the server fills the cache, which gives an index to damage. It is stopped
    // before the index is read as the good copy, and the later runs are forced offline.
    Start();
    DrawWhole();
    Stop();
    Configure(server, {{}}, "ForceOfflineMode=1\n[Cache]\nMaxCacheNum=2\n");
    const std::string index = "cache\\000001\\05\\List.dat";
    Damage(index, Read(index), [] { StartAndUse(); });
    // This file lies outside the cache, so it must survive whatever names a damaged index
    // contained.
    EXPECT_TRUE(Exists("MapStyle.txt"));
}

TEST_F(DamagedInputTest, ParameterFile)
{
    Write(PathOf("1.par"), kTokyoTable);
    Write(PathOf("2.par"), kItrf2Table);
    LMR_ConvertParamDataFileV2("1.par", "2.par", "ItrfParam.dat", 1);
    Damage("ItrfParam.dat", Read("ItrfParam.dat"), [] {
        const HITRF object = LMR_CreateItrfObject();
        double lon, lat;
        // Goes through the nine combinations of two values from 0 to 2; pair 5, for example, gives
        // 1 and 2. The results are not compared, since damaged parameters can give any number.
        for (uint32_t pair = 0; pair < 9; ++pair)
            LMR_ConvertDatum(object, pair / 3, 139.7671, 35.6812, pair % 3, &lon, &lat);
        EXPECT_EQ(LMR_DeleteItrfObject(object), 1);
    });
}

TEST_F(DamagedInputTest, ParameterText)
{
    Write(PathOf("2.par"), kItrf2Table);
    Damage("1.par", kTokyoTable, [] {
        // A failed conversion must not touch the existing output, so its content is kept for
        // comparison. After a success, the newly written file is what the next mutation starts
        // with.
        const std::string before = Read("ItrfParam.dat");
        if (!LMR_ConvertParamDataFileV2("1.par", "2.par", "ItrfParam.dat", 1)) {
            EXPECT_EQ(Read("ItrfParam.dat"), before);
            return;
        }
        const HITRF object = LMR_CreateItrfObject();
        EXPECT_TRUE(object && LMR_DeleteItrfObject(object)) << "what was written can be loaded";
    });
}

TEST_F(DamagedInputTest, Metadata)
{
    Configure(server, {{}}, "ForceOfflineMode=1\nMaxTryCount=1\n");
    StayOnThisMachine();
    // Replaces the style file after Configure, so that style 2 is of kind 3 and takes its metadata
    // from the server.
    WriteUtf16(PathOf("MapStyle.txt"),
               Wide(Tabbed("FileFormatVersion|2\nMapUrl|1|3|" + server.Url("/meta") + "||\n" +
                           "MapStyle|0|1|plain|-1|5|5|1|0|1|\n|Zoom|5|1|1|0|\n"
                           "MapStyle|3|2|aerial|1|5|5|1|0|1|<a href=\"u\">a</a>\n|Zoom|5|1|1|0|\n")));
    // The metadata file is read again for each request, so the reply is the current mutation. Any
    // other address gets the same small image.
    server.SetHandler([logo = MakePng(8, 8, 0)](const HttpRequest& request) {
        return HttpReply{200, request.target.ends_with("/meta") ? Read(PathOf("meta.xml")) : logo};
    });
    Damage("meta.xml", MetadataXml(server, ProviderXml("Microsoft Corporation", 1, 9)), [] {
        StartAndUse([](const MapWindow& small) {
            // If the metadata make style 2 unusable, the map must stay on style 1 and still draw.
            const int expected = LMR_SetMapStyle(small.map, 2) ? 2 : 1;
            EXPECT_EQ(LMR_GetMapStyle(small.map), expected);
            EXPECT_EQ(LMR_DrawMap(small.map), 1);
        });
    });
}

// LUMARO_TEST_SECONDS sets how long it runs.
using BusyHostTest = MapFixture;

TEST_F(BusyHostTest, NothingDeadlocks)
{
    std::atomic<bool> serverIsDown = false;
    server.SetHandler([&](const HttpRequest& request) { return serverIsDown ? HttpReply{503} : ServeTile(request); });
    Start({{}, {.id = 2, .minZoom = 3, .maxZoom = 12, .offlineLevel = 3}}, "[Cache]\nMaxLoadCacheNum=8\n");
    const MapWindow second("second");
    SetWindowPos(second.parent, nullptr, 640, 520, 0, 0, SWP_NOSIZE);
    // Calls back into the library from inside its own notification, for this map and for another
    // one, which would hang if a lock were held that these calls need.
    host->onNotify = [&](int, const void*) { LMR_DrawMap(map), LMR_GetLayerCount(second.map); };

    // Null until the first round, then the map of the latest passing window. Workers may still use
    // that value after the window has gone.
    std::atomic<HMAP> third = nullptr;
    std::atomic<bool> stop = false;
    std::atomic<int> running = 4;
    std::atomic<long> calls = 0;
    const auto work = [&](int number) {
        // Each worker has its own generator, because std::mt19937 must not be shared between
        // threads without a lock. The different seeds give each a different order of calls.
        std::mt19937 random(kSeed + number);
        const std::string file = "busy" + std::to_string(number) + ".txt";
        const auto place = [&] { return std::pair(139 + random() % 1000 / 500.0, 35 + random() % 1000 / 1000.0); };
        // Only 60 ids, so that workers often hit the same objects.
        const auto id = [&] { return std::to_string(random() % 60); };
        char found[64];
        // Removing the layer, changing the mode and clearing the cache come up one time in twenty
        // within their action, so that objects and tiles can build up in between.
        const std::function<void(HMAP)> actions[] = {
            [&](HMAP m) { LMR_AddLayer(m, "L", "", 0, 1, 1, 1); },
            [&](HMAP m) {
                const auto marker = MakeMarker(id(), place(), "label");
                LMR_AddMarker(m, "L", &marker);
            },
            [&](HMAP m) {
                AddPolyline(m, "L", id(), {place().first, 35, 140, place().second});
            },
            [&](HMAP m) { random() % 20 ? LMR_SelectObjects(m, nullptr, 0) : LMR_RemoveLayer(m, "L"); },
            [&](HMAP m) { LMR_SetCenter(m, place().first, place().second); },
            [&](HMAP m) { LMR_SetZoom(m, 3 + random() % 9); },
            [&](HMAP m) { LMR_SetMapStyle(m, 1 + random() % 2); },
            [&](HMAP m) { random() % 20 ? LMR_SetSmartLabel(m, random() % 2) : LMR_SetOperationMode(m, random() % 5); },
            [&](HMAP m) { LMR_DrawMap(m); },
            [&](HMAP m) { LMR_HitTest(m, 320, 240, 0, found, sizeof found), LMR_GetMarkers(m, "", "", nullptr, 0); },
            [&](HMAP m) { LMR_SaveWorkspace(m, file.c_str()) && LMR_LoadWorkspace(m, file.c_str()); },
            [&](HMAP m) { random() % 20 ? LMR_PageScroll(m, 1 + random() % 4) : LMR_ClearCache(m); },
        };
        for (; !stop; ++calls) {
            // Built anew for each call, so that a worker picks up the current value of third.
            const HMAP maps[] = {map, second.map, third};
            actions[random() % std::size(actions)](maps[random() % std::size(maps)]);
        }
        --running;
    };
    std::vector<std::jthread> threads;
    // The count is copied into number before any worker starts, so a worker that ends early can't
    // change how many are created.
    for (int number = running; number > 0; --number)
        threads.emplace_back(work, number);

    std::mt19937 random(kSeed);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(Setting("LUMARO_TEST_SECONDS", 4));
    // LR_SHARED returns the same handle for the same resource, which is why it can be compared
    // with GetCursor below.
    const HANDLE panCursor =
        LoadImageA(GetModuleHandleA("Lumaro"), MAKEINTRESOURCEA(123), IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE | LR_SHARED);
    // To the right of the passing window.
    const auto pixel = [&] { return POINT{LONG(220 + random() % 400), LONG(random() % 440)}; };
    UserInput user;
    int pans = 0;
    // Runs until the set time if a pan has been seen, otherwise up to 30 seconds longer, so that a
    // slow machine gets a chance to pan.
    for (int round = 0; std::chrono::steady_clock::now() < end + (pans ? 0s : 30s); ++round) {
        const MapWindow passing("third", {200, 200});
        EXPECT_NE(third = passing.map, nullptr);
        // The server is up for four rounds and down for the next four: rounds 0 to 3 up, 4 to 7
        // down.
        serverIsDown = round / 4 % 2;
        LMR_SetOperationMode(map, round % 2 ? random() % 5 : 0);
        user.Press(host->window, pixel());
        for (int step = 0; step < 3; ++step)
            user.MoveTo(host->window, pixel());
        // Must be checked while the button is still down, since the release ends the pan.
        pans += GetCursor() == panCursor;
        user.Release();
        user.Wheel(random() % 2 ? WHEEL_DELTA : -WHEEL_DELTA);
    }
    EXPECT_GT(pans, 0);
    stop = true;
    // A stuck worker would make the jthread destructors wait forever, so the process is ended
    // instead and a deadlock shows up as a crash.
    if (!WaitFor([&] { return running == 0; }))
        std::abort();
    // The callback refers to second, which is destroyed at the end of this test.
    host->onNotify = nullptr;
    std::cout << calls << " calls, " << pans << " pans\n";

    // After all this the map must still recover: with the server up and no objects in the way, the
    // expected tile has to appear. The style is set again inside the wait because it may not
    // succeed at once.
    serverIsDown = false;
    LMR_SetMapStyle(map, 1);
    LMR_RemoveObjects(map, nullptr, 0);
    LookAt(8, 226 * 256, 100 * 256);
    EXPECT_TRUE(WaitFor([&] { return LMR_SetMapStyle(map, 1) && host->Draw().At(5, 5) == TileColour(8, 226, 100); }));
}

// LUMARO_TEST_ROUNDS sets the number of rounds.
using LongDayTest = MapFixture;

TEST_F(LongDayTest, LeaksNoGdiObjectsOrHandles)
{
    Write(PathOf("workspace.txt"), kSampleWorkspace);
    const auto round = [&] {
        // Without this, later rounds would find their tiles in the cache and skip the work of
        // fetching and storing them.
        std::filesystem::remove_all("cache");
        Start({{.attribution = "<a href=\"u\">credit</a>"}});
        LMR_LoadWorkspace(map, "workspace.txt");
        LMR_SetDrawScale(map, 1);
        LMR_SelectObjects(map, nullptr, 0);
        DrawWhole();
        SendMessageA(host->window, WM_MOUSEMOVE, 0, MAKELPARAM(320, 240));

        LMR_MarkerInfo marker = MakeMarker("", {}, "text");
        LMR_LineStyle line = {LMR_LINE_DASH, 2, 0};
        LMR_FillStyle fill = {LMR_FILL_CROSS, 0, 0, 0};
        const auto confirm = [](const Modal& dialog) { dialog.Look(), dialog.Push(IDOK); };
        Modal::Run([&] { return LMR_ShowIconStyleDialog(map, nullptr, &marker.iconStyle); }, confirm);
        Modal::Run([&] { return LMR_ShowLabelStyleDialog(map, nullptr, &marker.labelStyle); }, confirm);
        Modal::Run([&] { return LMR_ShowPolygonStyleDialog(map, nullptr, &line, &fill); }, confirm);
        Modal::Run([&] { return LMR_ShowLayerDialog(map, nullptr); }, confirm);
        Stop();
    };

    // The first rounds fill the system's own caches.
    round();
    round();
    const auto before = CountGdiObjectsAndHandles();
    // The system's own handles come and go by one or two; a leak adds at least one in each round.
    constexpr int kLeastRounds = 5;
    // With five rounds, a leak of one handle in each makes the count reach before + 5, which
    // fails, while a drift of up to four passes. The limit stays at 5 when more rounds are set, so
    // a longer run also finds rarer leaks.
    for (int i = Setting("LUMARO_TEST_ROUNDS", kLeastRounds); i > 0; --i)
        round();
    std::pair<int, int> after;
    // The server closes its last connections in its own time.
    const auto isFlat = [&] {
        // GDI objects may not grow at all. Each poll stores its counts in after, so the figures
        // printed below are those of the last comparison.
        return after = CountGdiObjectsAndHandles(),
               after.first <= before.first && after.second < before.second + kLeastRounds;
    };
    EXPECT_TRUE(WaitFor(isFlat, 5s));
    std::cout << "GDI objects " << before.first << " to " << after.first << ", handles " << before.second << " to "
              << after.second << '\n';
}
