#include "api/MapFixture.h"
#include "api/ParamTables.h"
#include "api/SampleWorkspace.h"

#include <psapi.h>

namespace {

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    return text.replace(text.find(Tabbed(from)), Tabbed(from).size(), Tabbed(to));
}

}  // namespace

class MapFileTest : public MapFixture {
protected:
    MapFileTest() { StartBlank(); }

    int Load(const std::string& text) const
    {
        Write(PathOf("in.txt"), text);
        return LMR_LoadWorkspace(map, "in.txt");
    }

    int Import(const std::string& text, const char* layerId, uint32_t overwrite) const
    {
        Write(PathOf("in.txt"), text);
        return LMR_ImportObjects(map, layerId, "in.txt", overwrite);
    }
};

TEST_F(MapFileTest, AWorkspaceComesBackByteForByte)
{
    AddMarker("old", {9, 9});
    int layersAtZoomChange = 0;
    host->onNotify = [&](int, const void*) { layersAtZoomChange += LMR_GetLayerCount(map); };
    ASSERT_EQ(Load(kSampleWorkspace), 1) << TakeLog();
    EXPECT_EQ(Workspace(), kSampleWorkspace);
    EXPECT_EQ(layersAtZoomChange, 2) << "one notification, from which the map can be used";
    EXPECT_EQ(HitTest(320, 240), "M1");

    std::string lenient = Replaced(";comment\n" + kSampleWorkspace, "Zoom|11\n", "\nZOOM|\"11\"|extra\n;comment\n");
    ASSERT_EQ(Load(Replaced(lenient, "|Point", ";comment\n|point")), 1);
    EXPECT_EQ(Workspace(), kSampleWorkspace);

    LMR_SetDatum(map, LMR_DATUM_ITRF2);
    EXPECT_THAT(Workspace(), HasSubstr(Tabbed("|Point|139.696771|35.703235\n")));
}

TEST_F(MapFileTest, ARefusedWorkspaceChangesNothingAndSaysWhy)
{
    AddMarker("old", {9, 9});
    const std::string before = Workspace();
    const std::tuple<std::string, std::string, const char*> cases[] = {
        {"Version|1", "Version|2", "FileFormatVersion is wrong."},
        {"MapStyleID|1\n", "", "MapStyleID is not found."},
        {"Lat|35.681236", "Lat|x", "Lat is not found."},
        {"Zoom|11", "Zoom|19", "Map fields is invalid."},
        {"Lon|139.767125", "Lon|nan", "Map fields is invalid."},
        {"|1|0|-1", "|1|0", "Layer fields are short."},
        {"Layer|L2", "Layer|" + std::string(64, 'x'), "Layer fields are invalid."},
        {"Layer|L2||1", "Layer|L2||-1", "[BRV::Map::Layer::Layer] argument is wrong."},
        {"Layer|L2", "Layer|l1", "LayerManager::Add failed."},
        {"A1|L2", "m1|L2", "AddObject failed."},
        {"A1|L2", "A1|L3", "AddObject failed."},
        {"Marker|M1", "Marker|", "Marker fields are wrong."},
        {"M1|L1|139.767125|35.681236", "M1|L1|35.681236|139.767125", "Marker fields are wrong."},
        {"|LabelStyle|3", "|LabelStyle|4", "LabelStyle fields are wrong."},
        {"|61472|", "|61472", "IconStyle fields are short."},
        {"|IconStyle|2|18", "|IconStyle|2|99999", "icon size is invalid."},
        {"|IconStyle", "|Icon", "all lines are not read."},
        {"P1|L1", "P1", "[BRV::Map::Polyline::FromTabbedText] lineCount is short."},
        {"|LineStyle|6|2", "|LineStyle|6|-2", "LineStyle fields are invalid."},
        {"|Point|139.710000|35.690000\n", "", "Point size is small."},
        {"|Point|139.710000", "|Point|inf", "Point fields are invalid."},
        {"|Point|139.710000", "|Point|499.710000", "Point fields are invalid."},
        {"|Point|139.710000", "|Point|x", "[BRV::Map::Map::LoadObjects] exception is caught."},
        {"|FillStyle|3", "|Fill|3", "FillType is not found."},
        {"|FillStyle|3", "|FillStyle|9", "FillType fields are invalid."},
    };
    for (const auto& [from, to, logged] : cases) {
        EXPECT_EQ(Load(Replaced(kSampleWorkspace, from, to)), 0) << to;
        EXPECT_THAT(TakeLog(), HasSubstr(logged));
        EXPECT_EQ(Workspace(), before);
    }
}

TEST_F(MapFileTest, AwkwardTextsAreSavedSoThatTheyLoad)
{
    const std::pair<std::string, std::string> cases[] = {
        {"'tis", "'tis"}, {"\"quoted\"", "\"quoted\""},      {"\"", "\""},
        {"", ""},         {"two\r\nlines\t", "two  lines "}, {"\n", " "},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        AddMarker("'" + std::to_string(i), {9, 9}, cases[i].first);
    const std::string saved = Workspace();
    const std::string log = TakeLog();
    EXPECT_THAT(log, HasSubstr("Warning [BRV::Map::Map::SaveWorkspace]"));
    EXPECT_EQ(std::ranges::count(log, '\n'), 1);

    ASSERT_EQ(Load(saved), 1) << TakeLog();
    for (size_t i = 0; i < std::size(cases); ++i) {
        LMR_MarkerInfo marker = {};
        EXPECT_EQ(LMR_GetMarkers(map, ("'" + std::to_string(i)).c_str(), nullptr, &marker, 1), 1);
        EXPECT_EQ(marker.text, cases[i].second);
    }
}

TEST_F(MapFileTest, AFailedSaveLeavesTheFileAndNamesTheCulprit)
{
    const std::string before = Workspace();
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] {
             AddMarker("", {9, 9});
         },
         "object can't be saved(id=)."},
        {[&] {
             AddPolyline(map, "L", "odd", {1, 1, 2, 2}, {8, 1, 0});
         },
         "object can't be saved(id=odd)."},
        {[&] {
             AddMarker("a b", {9, 9}), AddMarker("a\tb", {9, 9});
         },
         "object can't be saved(id=a"},
        {[&] { LMR_AddLayer(map, "N", std::string(64, 'x').c_str(), 0, 1, 1, 1); }, "layer can't be saved(id=N)."},
    };
    for (const auto& [spoil, logged] : cases) {
        ASSERT_EQ(Load(before), 1);
        spoil();
        EXPECT_EQ(LMR_SaveWorkspace(map, "state.txt"), 0);
        EXPECT_THAT(TakeLog(), HasSubstr(logged));
    }
    EXPECT_EQ(LMR_ExportObjects(map, "l", "state.txt", 0), 0);
    EXPECT_EQ(Read("state.txt"), before);
    EXPECT_EQ(LMR_ExportObjects(map, "l", "new.txt", 0) + LMR_ExportObjects(map, "", "no\\folder.txt", 0), 0);
    EXPECT_FALSE(Exists("new.txt"));
}

TEST_F(MapFileTest, ASaveReplacesItsFileAndDoesNotWriteIntoIt)
{
    for (const char* name : {"workspace.txt", "objects.txt", "params.dat"}) {
        Write(PathOf(name), "old");
        ASSERT_TRUE(CreateHardLinkA((name + ".link"s).c_str(), name, nullptr));
    }
    Write(PathOf("1.par"), kTokyoTable);
    EXPECT_EQ(LMR_SaveWorkspace(map, "workspace.txt") + LMR_ExportObjects(map, "", "objects.txt", 0) +
                  LMR_ConvertParamDataFile("1.par", "params.dat", 1),
              3);
    for (const char* name : {"workspace.txt", "objects.txt", "params.dat"}) {
        EXPECT_NE(Read(name), "old");
        EXPECT_EQ(Read(name + ".link"s), "old") << name;
    }
}

TEST_F(MapFileTest, ObjectsAreExportedByLayerOrSelection)
{
    Load(kSampleWorkspace);
    const auto exported = [&](const char* layerId, uint32_t selectedOnly) {
        return LMR_ExportObjects(map, layerId, "out.txt", selectedOnly) ? Read("out.txt") : "failed";
    };
    EXPECT_EQ(exported("", 0), kSampleObjectFile);
    const std::string firstLayer = kSampleObjectFile.substr(0, kSampleObjectFile.find("Polygon"));
    EXPECT_EQ(exported("L1", 0), firstLayer);
    LMR_SelectObjects(map, nullptr, 0);
    EXPECT_EQ(exported("", 1), firstLayer);
}

TEST_F(MapFileTest, AnImportTakesEverythingOrNothing)
{
    LMR_AddLayer(map, "L1", "", 0, 1, 1, 1);
    AddMarker("p1", {9, 9});
    const std::string before = Workspace();
    const std::string figuresOnly =
        Tabbed("FileFormatVersion|1\nDatum|3\n") + kSampleObjects.substr(kSampleObjects.find("Polyline"));
    const std::tuple<std::string, const char*, uint32_t> cases[] = {
        {kSampleObjectFile, "", 1},           {kSampleObjectFile, "L", 0},
        {kSampleObjectFile, "unknown", 1},    {Replaced(Replaced(kSampleObjectFile, "P1", "x"), "A1", "X"), "L", 0},
        {kSampleObjectFile + "junk", "L", 1}, {figuresOnly, "L", 1},
    };
    for (const auto& [text, layerId, overwrite] : cases) {
        EXPECT_EQ(Import(text, layerId, overwrite), 0) << text;
        EXPECT_EQ(Workspace(), before);
    }

    EXPECT_EQ(Import(kSampleObjectFile, "L", 1), 1);
    EXPECT_THAT(Workspace(), HasSubstr(Tabbed("Polyline|P1|L\n|LineStyle|6|2|255\n|Point|139.696771|35.703235\n")));
    EXPECT_EQ(LMR_GetMarkers(map, nullptr, "L", nullptr, 0), 1);

    ASSERT_EQ(Load(kSampleView + kSampleLayers), 1);
    EXPECT_EQ(Import(kSampleObjectFile, "", 0), 1);
    EXPECT_EQ(Workspace(), kSampleWorkspace) << "each object in the layer that the file names";
}

TEST_F(MapFileTest, WhatIsRefusedBuildsNoIcons)
{
    const auto peakMegabytes = [] {
        PROCESS_MEMORY_COUNTERS counters = {};
        GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
        return counters.PeakWorkingSetSize >> 20;
    };
    AddMarker("a", {9, 9});
    AddMarker("b", {9, 9});
    const size_t before = peakMegabytes();

    // The first marker's icon would take 64 MB.
    const std::string marker = kSampleObjects.substr(0, kSampleObjects.find("Polyline"));
    const std::string huge = Replaced(marker, "|IconStyle|2|18", "|IconStyle|1|3072");
    const std::string unbuildable = Replaced(Replaced(marker, "M1", "M2"), "|IconStyle|2|18", "|IconStyle|1|99999");
    for (const std::string& rest : {"junk"s, marker, unbuildable}) {
        EXPECT_EQ(Load(kSampleView + kSampleLayers + huge + rest), 0);
        EXPECT_EQ(Import(Tabbed("FileFormatVersion|1\nDatum|1\n") + huge + rest, "L", 0), 0);
    }
    LMR_MarkerInfo entries[] = {MakeMarker("a", {}), MakeMarker("b", {})};
    entries[0].mask = entries[1].mask = LMR_MARKER_ICON_STYLE;
    entries[0].iconStyle.size = 3072;
    entries[1].iconStyle.size = 99999;
    EXPECT_EQ(LMR_SetMarkers(map, entries, 2), 0);
    EXPECT_LT(peakMegabytes(), before + 32);

    EXPECT_EQ(LMR_SetMarkers(map, entries, 1), 1);
    EXPECT_GT(peakMegabytes(), before + 32);
}
