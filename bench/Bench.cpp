// Drives the DLL through its exports in a window of 1024 x 768. Each figure is a ratio of two medians from this run,
// so it says something about the library and little about the machine.
#include "support/MapHost.h"
#include "support/UserInput.h"

#include <objidl.h>

#include <gdiplus.h>

#include <algorithm>
#include <cstdio>
#include <random>

using namespace Support;

namespace {

// Times the library's calls and frames and prints each figure as a ratio to a baseline from the
// same run, flagged when it passes a limit. Median repeats an action, Report judges the result,
// and Check ends the process once a call fails. Most measurements share one Scene, a window with a
// map at zoom 12, and inherit what the previous one left there: objects, zoom and the smart label
// setting. The measurement that changes the zoom therefore runs near the end. The last two
// configure and start the library themselves, after the shared one has been finalized.
constexpr SIZE kWindow = {1024, 768};
constexpr double kLon = 139.75, kLat = 35.68;
// A factor of 10 apart: work that grows linearly gives a ratio near 10 and passes a limit of 15,
// while quadratic work would give about 100.
constexpr int kMany = 50'000, kFew = 5'000;

using Action = std::function<void()>;

// Ends the process with status 1, so that a call which fails quickly cannot be reported as a good
// time.
void Check(bool succeeded, const char* what)
{
    if (!succeeded) {
        std::printf("%s failed\n", what);
        std::exit(1);
    }
}

// In milliseconds. `prepare` runs before each sample and is not timed.
double Median(
    int samples, const Action& action, const Action& prepare = [] {})
{
    // Needs at least one sample, since the result is read from the middle of the sorted times.
    std::vector<double> times;
    while (std::ssize(times) < samples) {
        // Runs before the clock is read, so an action that uses up its input, such as removing
        // objects, can have it restored for each sample.
        prepare();
        const auto start = std::chrono::steady_clock::now();
        action();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::ranges::sort(times);
    // The callers pass odd counts, so this is the true middle: index 2 of 5 samples. A slow first
    // sample or a stray interruption does not move it.
    return times[times.size() / 2];
}

// A missed limit is only marked in the output; the run goes on and the exit status stays the same.
// The comparison is strict, so 3 ms against 2 ms still meets a limit of 1.5.
void Report(const char* what, double time, double against, double limit)
{
    std::printf("%-58s %9.3f ms / %8.3f ms = %5.2f  (at most %g)%s\n", what, time, against, time / against, limit,
                time / against > limit ? "  MISSED" : "");
    // Shows each figure as soon as it is known, even when the output goes to a pipe or a file and
    // is buffered.
    std::fflush(stdout);
}

// Adds up the blocks in use, with their overhead, over the heaps of the process. It counts the
// host's own allocations too, so callers take the difference of two readings.
double HeapBytes()
{
    HANDLE heaps[64];
    double bytes = 0;
    for (DWORD i = 0, count = GetProcessHeaps(std::size(heaps), heaps); i < count; ++i) {
        // Keeps other threads from allocating or freeing while the heap is walked, which would
        // upset the walk.
        HeapLock(heaps[i]);
        // A zeroed entry tells HeapWalk to start at the first block; it returns FALSE after the
        // last one, which ends the loop.
        for (PROCESS_HEAP_ENTRY entry = {}; HeapWalk(heaps[i], &entry);)
            bytes += entry.wFlags & PROCESS_HEAP_ENTRY_BUSY ? entry.cbData + entry.cbOverhead : 0;
        HeapUnlock(heaps[i]);
    }
    return bytes;
}

// Ties the library's lifetime to a scope. Declare it before any map window, so that the window is
// destroyed first and the library is finalized last.
struct Library {
    Library() { Check(LMR_Initialize(), "LMR_Initialize"); }
    ~Library() { LMR_Finalize(); }
};

// A map at zoom 12 whose tiles have all arrived.
struct Scene : MapWindow {
    Scene() : MapWindow("bench", kWindow)
    {
        // Markers and lines in the measurements go to this layer "L", so it has to exist before
        // the first Add.
        LMR_AddLayer(map, "L", "", 0, 1, 1, 1);
        WarmUp(12);
    }

    // Returns once the view at this zoom is complete, so later frames are timed without loading.
    // The zoom stays set for whatever is measured next.
    void WarmUp(int zoom) const
    {
        LMR_SetZoom(map, zoom);
        Frame();
        // A tile that has not come leaves white pixels, so a picture without any white means that
        // the window is covered.
        Check(WaitFor([&] { return Draw().Count(RGB(255, 255, 255)) == 0; }), "loading the tiles");
        // Until the tiles that a neighbour stood in for have come too.
        Check(
            WaitFor([&] { return MsgWaitForMultipleObjects(0, nullptr, FALSE, 300, QS_POSTMESSAGE) == WAIT_TIMEOUT; }),
            "settling");
    }

    void Frame() const
    {
        // Goes back to the fixed centre each time, so a view that was dragged or loaded from a
        // file does not carry over into the next frame.
        LMR_SetCenter(map, kLon, kLat);
        LMR_DrawMap(map);
    }

    double TimeFrame(int samples) const
    {
        return Median(samples, [&] { Frame(); });
    }
    // A null list with a count of 0 stands for all objects.
    void Clear() const { LMR_RemoveObjects(map, nullptr, 0); }

    // Makes one library call per marker, so a timed Add includes the cost of each single call.
    void Add(const std::vector<LMR_MarkerInfo>& markers) const
    {
        for (const LMR_MarkerInfo& marker : markers)
            Check(LMR_AddMarker(map, "L", &marker), "LMR_AddMarker");
    }
};

// With labels, and with ids in random order; within `spread` degrees of a point `east` degrees from the centre.
std::vector<LMR_MarkerInfo> MakeMarkers(const std::string& prefix, int count, double spread, double east = 0)
{
    // Seeded with the count, so the same arguments give the same markers in each run and in each
    // measurement that asks for them.
    std::mt19937 random(count);
    std::uniform_real_distribution<double> offset(-spread, spread);
    std::vector<LMR_MarkerInfo> markers;
    for (int i = 0; i < count; ++i) {
        const std::string number = std::to_string(i);
        // The prefix keeps the ids of two sets apart when both are on the map, as "in" and "out"
        // are in MeasureMarkersOutside.
        markers.push_back(MakeMarker(prefix + number, {kLon + east + offset(random), kLat + offset(random)},
                                     Narrow(L"地点") + number));
    }
    // Without this the ids would arrive in counting order, which could favour a lookup structure
    // that is filled at its end.
    std::ranges::shuffle(markers, random);
    return markers;
}

// One fill, the tiles through GDI+, and two blits.
double TimeBareFrame(const Scene& scene)
{
    const HDC window = GetDC(scene.window);
    HDC surfaces[2];
    for (HDC& surface : surfaces) {
        surface = CreateCompatibleDC(window);
        // The bitmap is made from the window's DC because a new memory DC holds a single
        // monochrome pixel, and a bitmap compatible with that would be monochrome too.
        SelectObject(surface, CreateCompatibleBitmap(window, kWindow.cx, kWindow.cy));
    }
    Gdiplus::Graphics graphics(surfaces[0]);
    // With nearest neighbour and the half pixel offset, a tile drawn at its own size is copied
    // pixel for pixel without blending at the edges.
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
    graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
    Write(PathOf("tile.png"), ServeTile({"/1/1/1.png", ""}).body);
    std::vector<std::unique_ptr<Gdiplus::Image>> tiles;
    // Twenty separate images, so that each draw reads its own pixels as it would with twenty
    // different tiles.
    while (tiles.size() < 5 * 4)
        tiles.push_back(std::make_unique<Gdiplus::Image>(L"tile.png"));

    return Median(501, [&] {
        PatBlt(surfaces[0], 0, 0, kWindow.cx, kWindow.cy, WHITENESS);
        // Five columns and four rows starting at -100 reach 1180 by 924 and so cover the window.
        // Tile 7 is in column 2 and row 1, at 412, 156.
        for (int i = 0; i < std::ssize(tiles); ++i)
            graphics.DrawImage(tiles[i].get(), Gdiplus::Rect(i % 5 * 256 - 100, i / 5 * 256 - 100, 256, 256), 0, 0, 256,
                               256, Gdiplus::UnitPixel);
        BitBlt(surfaces[1], 0, 0, kWindow.cx, kWindow.cy, surfaces[0], 0, 0, SRCCOPY);
        BitBlt(window, 0, 0, kWindow.cx, kWindow.cy, surfaces[1], 0, 0, SRCCOPY);
    });
}

// Without labels, all in the window, with icons of 24 pixels.
std::vector<LMR_MarkerInfo> MakeCrowd(int count)
{
    // At zoom 12 a degree of longitude is about 2913 pixels, so 0.1 degrees is 291 pixels sideways
    // and, at this latitude, about 359 up or down. That stays within the 512 and 384 from the
    // centre to the edges.
    auto markers = MakeMarkers("m", count, 0.1);
    for (LMR_MarkerInfo& marker : markers) {
        // Size 18 comes out as 24 pixels, a factor of 4/3; MeasureCrowd checks this width.
        marker.iconStyle.size = 18;
        marker.labelStyle.type = LMR_LABEL_NONE;
    }
    return markers;
}

void MeasureCrowd(const Scene& scene)
{
    constexpr int kSide = 24;
    auto markers = MakeCrowd(10'000);
    scene.Clear();
    // Taken while the map is empty, as it is the part of the baseline that covers the tiles alone.
    const double warmFrame = scene.TimeFrame(101);
    scene.Add(markers);
    // The library's own icon positions, so the plain copy below writes to the same places as the
    // frame it is compared with. The copy does not clip, so each place has to lie inside the
    // window.
    std::vector<RECT> places(markers.size());
    for (size_t i = 0; i < markers.size(); ++i)
        Check(LMR_GetIconRect(scene.map, markers[i].markerId, 0, &places[i]) &&
                  places[i].right - places[i].left == kSide,
              "LMR_GetIconRect");

    // The shape is a square with a transparent margin.
    std::vector<DWORD> icon(kSide * kSide), memory(kWindow.cx * kWindow.cy);
    // Rows and columns 2 to 21 are opaque, which makes 400 of the 576 pixels.
    for (int y = 2; y < kSide - 2; ++y)
        std::fill_n(&icon[y * kSide + 2], kSide - 4, 0xFFFF0000);
    const double copying = Median(41, [&] {
        for (const RECT& place : places) {
            for (int y = 0; y < kSide; ++y) {
                for (int x = 0; x < kSide; ++x) {
                    // Transparent pixels are 0 and are skipped, so the copy pays for a test on
                    // each pixel but writes only the opaque ones.
                    if (const DWORD pixel = icon[y * kSide + x])
                        memory[(place.top + y) * kWindow.cx + place.left + x] = pixel;
                }
            }
        }
    });
    // Reading the buffer also keeps the optimizer from dropping the copy as work without a result.
    Check(std::ranges::count(memory, 0xFFFF0000) > 0, "copying");
    Report("a frame of 10,000 icons / a warm frame and a plain copy", scene.TimeFrame(21), warmFrame + copying, 2);

    double lettering = 0;
    // The lettering is timed inside the callback, where the picture's DC is at hand, and kept in a
    // variable outside for the report.
    Picture(kWindow.cx, kWindow.cy, [&](HDC dc) {
        SelectObject(dc, CreateFontA(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, PROOF_QUALITY,
                                     0, markers[0].labelStyle.fontName));
        SetBkMode(dc, TRANSPARENT);
        lettering = Median(21, [&] {
            for (size_t i = 0; i < markers.size(); ++i) {
                // The text starts at the right edge of its icon and may run to the corner of the
                // window.
                RECT box = {places[i].right, places[i].top, kWindow.cx, kWindow.cy};
                DrawTextA(dc, markers[i].text, -1, &box, 0);
            }
        });
    });
    for (LMR_MarkerInfo& marker : markers)
        marker.labelStyle.type = LMR_LABEL_RECTANGLE;
    // The map is not cleared first: the same ids are added again, now with a label, and a refusal
    // would end the run.
    scene.Add(markers);
    Report("the same with labels / and one DrawTextA each", scene.TimeFrame(21), warmFrame + copying + lettering, 2);
}

void MeasureImageMarkers(const Scene& scene)
{
    auto markers = MakeCrowd(2000);
    // Takes the markers by reference, so the second call times them with the image style set
    // below. Clearing before each sample makes every Add start from an empty map.
    const auto time = [&] {
        return Median(
            9, [&] { scene.Add(markers); }, [&] { scene.Clear(); });
    };
    const double shapes = time();
    Write(PathOf("icon.png"), MakePng(24, 24, RGB(255, 0, 0)));
    for (LMR_MarkerInfo& marker : markers) {
        marker.iconStyle.type = LMR_ICON_IMAGE;
        SetText(marker.iconStyle.imagePath, PathOf("icon.png"));
    }
    Report("adding 2,000 markers that share a PNG / a shape", time(), shapes, 5);
}

void MeasureSelecting(const Scene& scene)
{
    const auto markers = MakeCrowd(20'000);
    scene.Clear();
    scene.Add(markers);
    // These point into the marker records, which therefore have to stay in place while the ids are
    // in use.
    std::vector<const char*> ids;
    for (const LMR_MarkerInfo& marker : markers)
        ids.push_back(marker.markerId);

    // Undoing comes before each sample and covers all objects, so every change starts from the
    // opposite state. That is why the second report passes the same two functions swapped.
    const auto report = [&](const char* what, auto change, auto undo) {
        const auto time = [&](size_t idsPerCall) {
            const auto calls = [&] {
                // A step of 1 makes 20,000 calls with one id each; a step of ids.size() makes a
                // single call with all of them.
                for (size_t i = 0; i < ids.size(); i += idsPerCall)
                    change(scene.map, &ids[i], idsPerCall);
            };
            return Median(5, calls, [&] { undo(scene.map, nullptr, 0); });
        };
        Report(what, time(1), time(ids.size()), 3);
    };
    report("selecting 20,000 objects one by one / in one call", LMR_SelectObjects, LMR_DeselectObjects);
    report("deselecting them one by one / in one call", LMR_DeselectObjects, LMR_SelectObjects);
}

void MeasureAdding(const Scene& scene)
{
    const auto time = [&](int count, uint32_t smartLabel) {
        // Spread over 0.5 degrees each way, only about one marker in thirteen falls inside the
        // window, so drawing also has to pass over many that do not show.
        const auto markers = MakeMarkers("m", count, 0.5);
        LMR_SetSmartLabel(scene.map, smartLabel);
        return Median(
            5, [&] { scene.Add(markers), scene.Frame(); }, [&] { scene.Clear(); });
    };
    // Kept because it is the numerator of both ratios below.
    const double many = time(kMany, 1);
    Report("adding 50,000 markers and drawing / 5,000", many, time(kFew, 1), 15);
    Report("the same with smart labels on / off", many, time(kMany, 0), 2);
}

// Out of view and with smart labels off, so that each figure is the cost of the calls themselves.
void MeasureObjectCalls(const Scene& scene)
{
    constexpr int kCount = 20'000;
    LMR_SetSmartLabel(scene.map, 0);
    // These lie 0.5 to 1.5 degrees east of the centre, while the window ends about 0.18 degrees
    // east of it.
    const auto labelled = MakeMarkers("m", kCount, 0.5, 1);
    auto shapes = labelled;
    for (LMR_MarkerInfo& marker : shapes)
        marker.labelStyle.type = LMR_LABEL_NONE;
    std::vector<const char*> ids;
    for (const LMR_MarkerInfo& marker : labelled)
        ids.push_back(marker.markerId);

    std::vector<LMR_MarkerInfo> records(kCount);
    // Refills the map and leaves it full; the time for reading all markers back is the baseline
    // for most of the figures below.
    const auto getting = [&] {
        scene.Clear();
        scene.Add(labelled);
        return Median(9, [&] {
            Check(LMR_GetMarkers(scene.map, nullptr, nullptr, records.data(), kCount) == kCount, "LMR_GetMarkers");
        });
    };
    const double gettingMarkers = getting();
    const auto adding = [&](const std::vector<LMR_MarkerInfo>& markers) {
        return Median(
            5, [&] { scene.Add(markers); }, [&] { scene.Clear(); });
    };
    Report("adding 20,000 labelled markers one by one / getting them", adding(labelled), gettingMarkers, 4);
    Report("adding them as shapes without a label / the same", adding(shapes), gettingMarkers, 3);

    const auto removing = [&](size_t idsPerCall) {
        const auto calls = [&] {
            for (size_t i = 0; i < ids.size(); i += idsPerCall)
                Check(LMR_RemoveObjects(scene.map, &ids[i], idsPerCall), "LMR_RemoveObjects");
        };
        // Each sample empties the map, so it is filled again before the next one, outside the
        // timing.
        return Median(5, calls, [&] {
            scene.Clear();
            scene.Add(labelled);
        });
    };
    Report("removing them one id a call / getting them", removing(1), gettingMarkers, 3);
    Report("removing them with all ids in one call / the same", removing(ids.size()), gettingMarkers, 2);

    // Called only to put the markers back after the removals; its time is not used.
    getting();
    auto moved = labelled;
    for (LMR_MarkerInfo& marker : moved) {
        // The mask limits the update to the position, so styles and text in the record play no
        // part.
        marker.mask = LMR_MARKER_POSITION;
        marker.lon += 0.01;
    }
    const double setting = Median(5, [&] { Check(LMR_SetMarkers(scene.map, moved.data(), kCount), "LMR_SetMarkers"); });
    Report("LMR_SetMarkers of them all, position only / the same", setting, gettingMarkers, 3);

    std::vector<LMR_PolylineInfo> polylines(kCount);
    std::mt19937 random(kCount);
    std::uniform_real_distribution<double> offset(-0.5, 0.5);
    for (int i = 0; i < kCount; ++i) {
        LMR_PolylineInfo& polyline = polylines[i];
        SetText(polyline.polylineId, "p" + std::to_string(i));
        polyline.lineStyle = {LMR_LINE_SOLID, 2, RGB(0, 0, 255)};
        const double lon = kLon + 1 + offset(random), lat = kLat + offset(random);
        for (int point = 0; point < 10; ++point)
            LMR_AddPolylinePoint(&polyline, lon + point * 1e-3, lat + point * 1e-3);
    }
    // Moves whole records, so each keeps the points that were added to it.
    std::ranges::shuffle(polylines, random);
    const double addingPolylines = Median(
        5,
        [&] {
            for (const LMR_PolylineInfo& polyline : polylines)
                Check(LMR_AddPolyline(scene.map, "L", &polyline), "LMR_AddPolyline");
        },
        [&] { scene.Clear(); });
    std::vector<LMR_PolylineInfo> gotten(kCount);
    const double gettingPolylines = Median(9, [&] {
        Check(LMR_GetPolylines(scene.map, nullptr, nullptr, gotten.data(), kCount) == kCount, "LMR_GetPolylines");
        // The points handed out with each record are released within the sample, so they do not
        // pile up and their release counts as part of getting them.
        for (LMR_PolylineInfo& polyline : gotten)
            LMR_ClearPolylinePoint(&polyline);
    });
    for (LMR_PolylineInfo& polyline : polylines)
        LMR_ClearPolylinePoint(&polyline);
    Report("adding 20,000 polylines of 10 points one by one / getting them", addingPolylines, gettingPolylines, 3);

    // Divides by the count, so a cost per marker that does not depend on the number on the map
    // gives a ratio near 1.
    const auto perMarker = [&](int count) {
        const auto markers = MakeMarkers("m", count, 0.5, 1);
        return adding(markers) / count;
    };
    Report("adding 50,000 markers one by one, per marker / 5,000", perMarker(kMany), perMarker(kFew), 1.5);
}

void MeasureObjectFiles(const Scene& scene)
{
    LMR_SetSmartLabel(scene.map, 0);
    scene.Clear();
    scene.Add(MakeMarkers("m", kMany, 0.5, 1));
    // Leaves behind the file that the import reads, so it has to come first.
    const double exporting =
        Median(5, [&] { Check(LMR_ExportObjects(scene.map, "", "objects.txt", 0), "LMR_ExportObjects"); });
    const double importing = Median(
        5, [&] { Check(LMR_ImportObjects(scene.map, "", "objects.txt", 0), "LMR_ImportObjects"); },
        [&] { scene.Clear(); });
    Report("importing 50,000 labelled markers / exporting them", importing, exporting, 4);

    // The last import left the 50,000 markers on the map, and they are what is saved here. Saving
    // overwrites the exported file, so it must follow the importing.
    const double saving = Median(5, [&] { Check(LMR_SaveWorkspace(scene.map, "objects.txt"), "LMR_SaveWorkspace"); });
    const double loading = Median(5, [&] { Check(LMR_LoadWorkspace(scene.map, "objects.txt"), "LMR_LoadWorkspace"); });
    Report("loading a workspace of 50,000 labelled markers / saving it", loading, saving, 3);
}

void MeasureMarkersOutside(const Scene& scene)
{
    scene.Clear();
    scene.Add(MakeMarkers("in", 500, 0.1));
    // Measured before the markers outside are added; the difference is the price of leaving them
    // out.
    const double alone = scene.TimeFrame(41);
    scene.Add(MakeMarkers("out", kMany, 0.5, 1));
    Report("a frame of 500 markers with 50,000 outside / without", scene.TimeFrame(41), alone, 1.5);
}

// The hard case: every marker is in the window, and every line's box holds the point.
void MeasureHitTest(const Scene& scene, double warmFrame)
{
    scene.Clear();
    scene.Add(MakeMarkers("m", kMany, 0.1));
    std::mt19937 random(1);
    std::uniform_real_distribution<double> wobble(0, 0.01);
    for (int line = 0; line < 1000; ++line) {
        std::vector<double> lonLat;
        // Each line climbs along the diagonal from 0.2 degrees south-west of the centre to almost
        // 0.2 north-east, with up to 0.01 of noise in latitude.
        for (int i = 0; i < 100; ++i)
            lonLat.insert(lonLat.end(), {kLon - 0.2 + 0.004 * i, kLat - 0.2 + 0.004 * i + wobble(random)});
        AddPolyline(scene.map, "L", "line" + std::to_string(line), lonLat);
    }
    char id[64];
    // The point is about 0.17 degrees west and 0.10 north of the centre: left of all the markers
    // and far above the lines, yet inside their boxes. A test of the boxes alone cannot rule the
    // lines out.
    const double miss = Median(501, [&] { Check(!LMR_HitTest(scene.map, 20, 20, 0, id, sizeof id), "missing"); });
    Report("a miss among 50,000 markers and 1,000 lines / a warm frame", miss, warmFrame, 0.25);
}

void MeasureDragStep(const Scene& scene)
{
    const auto time = [&] {
        // Undoes the shift of an earlier drag and draws any new markers before the timing starts.
        scene.Frame();
        UserInput user;
        user.Press(scene.window, {20, 20});
        int step = 0;
        // The x position runs from 30 to 37 and starts again, so each message is a real move and
        // the map stays near its place.
        const double median =
            Median(501, [&] { SendMessageA(scene.window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(30 + step++ % 8, 20)); });
        // If the window had lost the capture, the timed messages would not have been drag steps.
        Check(GetCapture() == scene.window, "dragging");
        user.Release();
        return median;
    };
    scene.Clear();
    const double empty = time();
    scene.Add(MakeMarkers("m", kMany, 0.1));
    Report("a drag step with 50,000 markers / an empty map", time(), empty, 1.5);
}

void MeasureFiles(const Scene& scene)
{
    const auto time = [&](int count) {
        scene.Clear();
        scene.Add(MakeMarkers("m", count, 0.5));
        // Each sample saves what the previous one loaded, so the number of markers has to survive
        // the round trip for the figure to hold.
        return Median(5, [&] {
            Check(LMR_SaveWorkspace(scene.map, "saved.txt") && LMR_LoadWorkspace(scene.map, "saved.txt"),
                  "saving and loading");
        });
    };
    const double many = time(kMany);
    Report("saving and loading 50,000 markers / 5,000", many, time(kFew), 15);
}

void MeasureLongLines(const Scene& scene)
{
    scene.Clear();
    scene.WarmUp(18);
    const auto time = [&](double reach) {
        for (int i = 0; i < 100; ++i) {
            // At zoom 18 the lines are about 4.6 pixels apart, so all 100 cross the window
            // whatever their length.
            const double lat = kLat + (i - 50) * 2e-5;
            AddPolyline(scene.map, "L", std::to_string(i), {kLon - reach, lat, kLon + reach, lat + 2e-4},
                        {LMR_LINE_DASH, 3, 0});
        }
        return scene.TimeFrame(41);
    };
    const double acrossJapan = time(9);
    // A reach of 0.0028 degrees is about 522 pixels, just past the window's edge at 512. The 9
    // degrees above are some 1.7 million pixels, so dashing the unseen part would show.
    Report("100 dashed lines across Japan at zoom 18 / the window", acrossJapan, time(0.0028), 2);
}

void MeasureMarkerMemory(const Scene& scene)
{
    scene.Clear();
    const auto markers = MakeMarkers("m", kMany, 0.5);
    // Read after the marker records are built, so the host's own copy of them is not counted.
    const double before = HeapBytes();
    scene.Add(markers);
    std::printf("a marker takes %.0f bytes (at most 1024)\n", (HeapBytes() - before) / kMany);
}

void MeasureOfflineLevel(const HttpServer& server)
{
    const auto time = [&](int level) {
        Configure(server, {{.offlineLevel = level}}, "ForceOfflineMode=1\n");
        // Empty until the first preparation, which starts the library with the configuration just
        // written.
        std::optional<Library> library;
        const HWND parent =
            CreateWindowA("Static", "", WS_POPUP, 0, 0, kWindow.cx, kWindow.cy, nullptr, nullptr, nullptr, nullptr);
        HMAP map = nullptr;
        // The previous map is released before emplace finalizes the old library and starts a new
        // one, so each sample creates its map in a fresh library. In the first round there is no
        // map yet.
        const double median = Median(
            9, [&] { map = LMR_CreateMap("offline", "offline", LMR_DATUM_ITRF, parent, WM_APP); },
            [&] { map &&LMR_ReleaseMap(map), library.emplace(); });
        // Preparation runs before samples and not after the last, so the last map is still open
        // here and must go before the library does.
        Check(LMR_ReleaseMap(map), "LMR_CreateMap");
        return median;
    };
    const double deep = time(12);
    // Each zoom level has four times the tiles of the one above, so two more levels mean about 16
    // times the work.
    Report("creating a map with offline level 12 / level 10", deep, time(10), 25);
}

// GDI+ keeps decoded pixels on the heap, so the heap's growth in tiles is the number of decoded images.
void MeasureDecodedImages(HttpServer& server)
{
    server.SetHandler([tile = MakePng(256, 256, RGB(0, 99, 0))](const HttpRequest&) { return HttpReply{200, tile}; });
    Configure(server, {{.id = 2, .minZoom = 14}});
    const auto pan = [](const std::function<void(const MapWindow&, int)>& atEachStop) {
        // Each pass has its own library and window, so the second starts without the images that
        // the first decoded.
        const Library library;
        const MapWindow view("pan", kWindow);
        // 250 stops of 5 x 4 tiles that do not overlap.
        for (int stop = 0; stop < 250; ++stop) {
            // There are 25 stops in a row, 5 tiles or about 0.11 degrees apart, and 10 rows 0.1
            // degrees apart, which is over 5 tiles here. Stop 30 is the sixth in the second row,
            // at 130.552, 35.1.
            LMR_SetCenter(view.map, 130.003 + stop % 25 * 5 * 360.0 / (1 << 14), 35 + stop / 25 * 0.1);
            atEachStop(view, stop);
        }
    };
    // The first pass only waits for the tiles at each stop, so that the second does not depend on
    // the server's pace.
    pan([](const MapWindow& view, int) {
        Check(WaitFor([&] { return view.Draw().Count(RGB(255, 255, 255)) == 0; }), "loading the tiles");
    });

    std::printf("decoded images while panning over %d tiles (MaxLoadCacheNum 200):", server.Count("/2/"));
    double before = 0;
    pan([&](const MapWindow& view, int stop) {
        // The map exists by now but has not been drawn at this stop, so its fixed cost is left out
        // of the growth.
        if (stop == 0)
            before = HeapBytes();
        LMR_DrawMap(view.map);
        // Prints after 5 stops, about 100 tiles, and then after every 50. An image counts as 3
        // bytes a pixel, or 196,608 bytes.
        if (stop == 4 || stop % 50 == 49)
            std::printf(" %.0f", (HeapBytes() - before) / (256 * 256 * 3));
    });
    std::printf("\n");
}

}  // namespace

int main()
{
    const HostRuntime runtime;
    HttpServer server(ServeTile);
    // Comes before the library starts, as it does in the later measurements that bring their own
    // configuration.
    Configure(server);
    {
        // The block ends the scene and then the library before the measurements below start their
        // own.
        const Library library;
        const Scene scene;
        const double warmFrame = scene.TimeFrame(501);
        Report("a warm frame / the bare calls", warmFrame, TimeBareFrame(scene), 1.5);
        MeasureCrowd(scene);
        MeasureImageMarkers(scene);
        MeasureSelecting(scene);
        MeasureAdding(scene);
        MeasureMarkersOutside(scene);
        MeasureHitTest(scene, warmFrame);
        MeasureDragStep(scene);
        MeasureFiles(scene);
        MeasureObjectCalls(scene);
        MeasureObjectFiles(scene);
        MeasureLongLines(scene);
        MeasureMarkerMemory(scene);
    }
    MeasureOfflineLevel(server);
    MeasureDecodedImages(server);
}
