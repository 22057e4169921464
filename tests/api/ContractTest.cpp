// What hosts that are already built rely on, written down apart from Lumaro.def and Lumaro.h. Nothing here may change.
#include "Lumaro.h"
#include "support/Test.h"

#include <map>
#include <sstream>

namespace {

template <class T> const T* InImage(DWORD address)
{
    // Addresses inside a loaded image are offsets from its base, and the module handle is that
    // base.
    return reinterpret_cast<const T*>(reinterpret_cast<const char*>(GetModuleHandleA("Lumaro")) + address);
}

template <class T> const T* Directory(int index)
{
    // The DOS header at offset 0 says where the NT headers begin, and these hold the table of
    // directories, indexed by the IMAGE_DIRECTORY_ENTRY constants.
    const auto* const headers = InImage<IMAGE_NT_HEADERS>(InImage<IMAGE_DOS_HEADER>(0)->e_lfanew);
    return InImage<T>(headers->OptionalHeader.DataDirectory[index].VirtualAddress);
}

}  // namespace

// Compares the export table of the loaded DLL with the list as a whole, so a name that is missing,
// added or moved to another ordinal fails alike. New exports therefore have to be entered here as
// well, at the end of a run or in a run of their own.
TEST(Contract, EachExportHasItsOrdinal)
{
    // The first ordinal, and the names that count on from it.
    const std::pair<int, const char*> runs[] = {
        {1, "GetVersion"},
        {10, "Initialize Finalize"},
        {20, "GetProxy SetProxy"},
        {100, "CreateMap ReleaseMap CreateMapEx"},
        {2000, "SetCenter SetZoom GetMapStyle SetMapStyle GetHwnd GetMapStyleInfoCount GetMapStyleInfo "
               "GetOperationMode SetOperationMode GetCenter GetZoom GetDrawCenterMark SetDrawCenterMark "
               "GetSmartLabel SetSmartLabel GetDatum SetDatum GetDrawScale SetDrawScale"},
        {3000, "DrawMap ClearCache Print LoadWorkspace SaveWorkspace FitBounds PrintDC ConvertToLonLat HitTest "
               "PageScroll FitBoundsZoomOutOnly"},
        {4003, "AddLayer SetLayerZOrder ClearObject ShowLayerDialog SetLayerSelectable SetLayerShowLabel "
               "GetLayerCount GetLayerInfo ImportObjects ExportObjects RemoveLayer SetLayerVisible"},
        {5001, "RemoveObjects DeselectObjects SelectObjects FindSelectedMarkers FindSelectedPolylines "
               "FindSelectedPolygons"},
        {10000, "GetMarkers SetMarkers ShowIconStyleDialog ShowLabelStyleDialog CreateIconBitmap AddMarker "
                "GetIconRect GetLabelRect CalcLabelOffset DrawSampleLabel DrawSampleIcon"},
        {10100, "AddPolylinePoint ClearPolylinePoint GetPolylines SetPolylines ShowPolylineStyleDialog AddPolyline "
                "DrawSamplePloyline DrawSamplePolyline AddPolylinePoints"},
        {10200, "AddPolygonPoint ClearPolygonPoint GetPolygons SetPolygons ShowPolygonStyleDialog AddPolygon "
                "DrawSamplePloygon DrawSamplePolygon AddPolygonPoints"},
        {20000, "CreateItrfObject DeleteItrfObject GetItrfObjectVersion GetMeshDataCount GetItrfMeshDataCount "
                "ConvertTokyoToItrf ConvertItrfToTokyo ConvertParamDataFile ConvertDToDms ConvertDmsToD "
                "ConvertParamDataFileV2 ConvertDatum"},
    };
    std::map<std::string, int> expected, exported;
    // The pair is copied, so that counting up the ordinal leaves the table alone. The run from 100
    // gives LMR_CreateMap 100, LMR_ReleaseMap 101 and LMR_CreateMapEx 102.
    for (auto [ordinal, names] : runs) {
        std::istringstream words(names);
        for (std::string name; words >> name;)
            expected["LMR_" + name] = ordinal++;
    }

    const auto* const table = Directory<IMAGE_EXPORT_DIRECTORY>(IMAGE_DIRECTORY_ENTRY_EXPORT);
    for (DWORD i = 0; i < table->NumberOfNames; ++i) {
        // The table of name ordinals holds indexes that count from 0, and Base has to be added to
        // get the ordinal that a host links to. With a base of 1, index 99 is ordinal 100.
        exported[InImage<char>(InImage<DWORD>(table->AddressOfNames)[i])] =
            table->Base + InImage<WORD>(table->AddressOfNameOrdinals)[i];
    }
    EXPECT_THAT(exported, testing::ContainerEq(expected));

    const auto address = [](const char* name) { return GetProcAddress(GetModuleHandleA("Lumaro"), name); };
    // The misspelt names stay for hosts that import them. Each has an ordinal of its own, such as
    // 10106 beside 10107, but leads to the same function.
    EXPECT_EQ(address("LMR_DrawSamplePloyline"), address("LMR_DrawSamplePolyline"));
    EXPECT_EQ(address("LMR_DrawSamplePloygon"), address("LMR_DrawSamplePolygon"));
    EXPECT_EQ(LMR_GetVersion(), 1041u);
}

// A lambda that is called on the spot makes an expression of the check, so that several can stand
// in one argument list with commas between them. It finds Record in the block that RECORD opens.
#define AT(field, offset) [] { EXPECT_EQ(offsetof(Record, field), size_t{offset}); }()
// The size is checked besides the offsets, for it also covers padding after the last field, on
// which arrays of these records depend.
#define RECORD(name, size, ...)                                                                                        \
    {                                                                                                                  \
        using Record = name;                                                                                           \
        SCOPED_TRACE(#name);                                                                                           \
        EXPECT_EQ(sizeof(Record), size_t{size});                                                                       \
        __VA_ARGS__;                                                                                                   \
    }

TEST(Contract, EachFieldHasItsOffset)
{
    // Offsets and sizes are in bytes. Each of the three texts here has 256 of them: 4 to 260, 264
    // to 520 and 520 to 776.
    RECORD(LMR_ProxyInfo, 776, AT(type, 0), AT(host, 4), AT(port, 260), AT(user, 264), AT(password, 520));
    RECORD(LMR_ObjectEventInfo, 144, AT(lon, 0), AT(lat, 8), AT(objectId, 16), AT(selectableObjectId, 80));
    RECORD(LMR_ZoomChangedInfo, 4, AT(zoom, 0));
    RECORD(LMR_SizeChangedInfo, 8, AT(width, 0), AT(height, 4));
    RECORD(LMR_SelectionChangedInfo, 12, AT(markerCount, 0), AT(polylineCount, 4), AT(polygonCount, 8));
    RECORD(LMR_ObjectDragInfo, 40, AT(screenX, 0), AT(screenY, 4), AT(lon, 8), AT(lat, 16), AT(objectIds, 24),
           AT(objectCount, 32));
    // The 8 bytes before lon hold a pointer, so these numbers apply to a 64-bit build.
    RECORD(LMR_PointNode, 24, AT(next, 0), AT(lon, 8), AT(lat, 16));
    RECORD(LMR_MapStyleInfo, 276, AT(kind, 0), AT(styleId, 4), AT(name, 8), AT(minZoom, 264), AT(maxZoom, 268),
           AT(printable, 272));
    RECORD(LMR_LayerInfo, 144, AT(layerId, 0), AT(name, 64), AT(zOrder, 128), AT(visible, 132), AT(selectable, 136),
           AT(showLabel, 140));
    RECORD(LMR_IconStyle, 320, AT(type, 0), AT(size, 4), AT(colour, 8), AT(keyColour, 12), AT(halo, 16), AT(shade, 20),
           AT(shapeIndex, 24), AT(fontName, 28), AT(glyph, 60), AT(imagePath, 62));
    RECORD(LMR_LabelStyle, 88, AT(type, 0), AT(fontSize, 4), AT(textColour, 8), AT(backColour, 12), AT(bold, 16),
           AT(italic, 20), AT(halo, 24), AT(shade, 28), AT(fontName, 32), AT(position, 64), AT(offsetX, 72),
           AT(offsetY, 80));
    RECORD(LMR_LineStyle, 12, AT(type, 0), AT(width, 4), AT(colour, 8));
    RECORD(LMR_FillStyle, 16, AT(type, 0), AT(foreColour, 4), AT(backColour, 8), AT(useBackColour, 12));
    // Nested records have to agree with their own entries above: the icon style takes 320 bytes
    // from 88 to 408, and the label style 88 bytes from 664 to the end at 752.
    RECORD(LMR_MarkerInfo, 752, AT(mask, 0), AT(markerId, 4), AT(lon, 72), AT(lat, 80), AT(iconStyle, 88),
           AT(text, 408), AT(labelStyle, 664));
    RECORD(LMR_PolylineInfo, 96, AT(mask, 0), AT(polylineId, 4), AT(points, 72), AT(pointCount, 80), AT(lineStyle, 84));
    // The line style's 12 bytes end at 96, where the fill style begins, and its 16 bytes end the
    // record at 112.
    RECORD(LMR_PolygonInfo, 112, AT(mask, 0), AT(polygonId, 4), AT(points, 72), AT(pointCount, 80), AT(lineStyle, 84),
           AT(fillStyle, 96));
}

TEST(Contract, OnlySystemLibrariesAreImported)
{
    // The import table ends with an entry whose name is 0. The check goes by the prefix that
    // run-time DLLs of MinGW have, such as libstdc++-6.dll, so that hosts need not ship any.
    for (auto* import = Directory<IMAGE_IMPORT_DESCRIPTOR>(IMAGE_DIRECTORY_ENTRY_IMPORT); import->Name; ++import)
        EXPECT_THAT(InImage<char>(import->Name), Not(testing::StartsWith("lib")));
}
