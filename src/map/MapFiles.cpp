// Workspace files and object files. A file is built whole in memory before it replaces its target, and is checked
// whole before it changes the map.
#include "foundation/File.h"
#include "map/Map.h"
#include "model/ObjectText.h"

namespace BRV::Map {
namespace {

constexpr char kLoadWorkspace[] = "BRV::Map::Map::LoadWorkspace";
constexpr char kLoadObjects[] = "BRV::Map::Map::LoadObjects";
constexpr char kImportObjects[] = "BRV::Map::Map::ImportObjects";

// SaveWorkspace writes these keys in a fixed order and ReadViewState expects each on the next
// record line, so a key that is added, dropped or moved in one has to change in the other.
constexpr char kVersionKey[] = "FileFormatVersion";
constexpr char kDatumKey[] = "Datum";
constexpr char kStyleKey[] = "MapStyleID";
constexpr char kZoomKey[] = "Zoom";
constexpr char kLonKey[] = "Lon";
constexpr char kLatKey[] = "Lat";
constexpr char kSmartLabelKey[] = "SmartLabel";

// Builds a file, and refuses with a log line whatever the readers would refuse.
class FileWriter : public RecordWriter {
public:
    // The two header lines go out before any record, in the order in which FileReader::Open takes
    // them. The same datum is later handed to each object's text, so header and coordinates agree.
    FileWriter(const char* method, Datum datum) : method(method), datum(datum)
    {
        WriteLine(kVersionKey, kFileFormatVersion);
        WriteLine(kDatumKey, datum);
    }

    void Write(const Layer& layer)
    {
        if (Accept(layer.IsStorable(), "layer", layer.id, layerIds))
            layer.ToTabbedText(*this);
    }

    void WriteObjects(const Layer& layer, bool selectedOnly)
    {
        layer.ForEachObject([&](const Object& object) {
            if ((!selectedOnly || object.IsSelected()) &&
                Accept(object.IsStorable(), "object", object.GetId(), objectIds))
                object.ToTabbedText(*this, datum);
        });
    }

    bool Save(const std::string& path)
    {
        // The check for distinct ids can itself refuse the file, so it comes before `refused` is
        // tested. It is needed only when something was blanked; otherwise the ids go out as they
        // are in memory.
        if (HasBlanked()) {
            RequireDistinct("layer", layerIds);
            RequireDistinct("object", objectIds);
        }
        if (refused || !File::SaveAtomically(GetText(), path))
            return false;
        if (HasBlanked())
            Log::Write(method, LogLevel::Warning,
                       StrUtl::Format("TAB, CR or LF is written as a blank(%s).", path.c_str()));
        return true;
    }

private:
    // After one refusal this is false for every later record, so no more text is built for a file
    // that Save won't write. The id is kept as it was before blanking, for RequireDistinct.
    bool Accept(bool isStorable, const char* kind, const std::string& id, std::vector<std::string>& ids)
    {
        if (!isStorable)
            Refuse(kind, id);
        ids.push_back(id);
        return !refused;
    }

    // Two ids can become one when their TABs and line ends turn into blanks.
    void RequireDistinct(const char* kind, const std::vector<std::string>& ids)
    {
        // For example, an id of a, TAB, b and another of a, blank, b both give "a b". The second
        // insert fails and the file is refused, because a load would meet the same id twice.
        std::set<std::string, IdLess> written;
        for (const std::string& id : ids) {
            if (!written.insert(Blank(id)).second)
                Refuse(kind, id);
        }
    }

    void Refuse(const char* kind, const std::string& id)
    {
        // Only the first refusal is logged, however many records are bad.
        if (!std::exchange(refused, true))
            Log::WriteError(method, StrUtl::Format("%s can't be saved(id=%s).", kind, id.c_str()));
    }

    const char* method;
    Datum datum;
    std::vector<std::string> layerIds;
    std::vector<std::string> objectIds;
    bool refused = false;
};

// Loads a file and reads its header lines, which stand in a fixed order. Each step logs its own failure.
class FileReader : public ObjectText {
public:
    explicit FileReader(const char* method) : method(method) {}

    bool Open(const std::string& path, Datum& datum)
    {
        if (!Load(path))
            return Fail(method, "ObjectText::Load failed.");
        // An empty optional differs from any number, so a version that can't be read fails here
        // just as a wrong one does.
        if (GetInt(Advance(), kVersionKey) != kFileFormatVersion)
            return Fail(method, "FileFormatVersion is wrong.");
        return ReadKey(kDatumKey, datum);
    }

    bool ReadKey(const char* key, double& value) { return Take(key, GetDouble(Advance(), key), value); }
    bool ReadKey(const char* key, auto& value) { return Take(key, GetInt(Advance(), key), value); }

    // Ends at the first line that is not a good layer line.
    std::vector<std::unique_ptr<Layer>> ReadLayers()
    {
        std::vector<std::unique_ptr<Layer>> layers;
        // `next` moves only past a layer that was read. A bad layer line stays ahead of it, so
        // LoadObjects, which LoadWorkspace starts from there, has to face that line and the layer
        // is not silently dropped.
        for (int line; (line = FindKeyLine(next, kLayerKeyword, 0)) != kNoLine; next = line + 1) {
            auto layer = Layer::FromTabbedText(*this, line);
            if (!layer)
                break;
            layers.push_back(std::move(layer));
        }
        return layers;
    }

    int GetNextLine() const { return next; }

private:
    template <class Number, class Value> bool Take(const char* key, std::optional<Number> number, Value& value) const
    {
        // The value is set to 0 on failure. Success depends on whether the optional holds a
        // number, not on which one: a Lon of 0 is good.
        value = static_cast<Value>(number.value_or(0));
        return number || Fail(method, StrUtl::Format("%s is not found.", key));
    }

    int Advance()
    {
        const int line = FindRecordLine(next);
        next = line + 1;
        return line;
    }

    const char* method;
    int next = 0;
};

std::optional<ViewState> ReadViewState(FileReader& file, const std::string& path, MapStyleManager& styles)
{
    Datum datum;
    int styleId, zoom;
    double lon, lat;
    Flag smartLabel;
    // The chain stops at the first failure, so no variable is used before its ReadKey has set it.
    if (!file.Open(path, datum) || !file.ReadKey(kStyleKey, styleId) || !file.ReadKey(kZoomKey, zoom) ||
        !file.ReadKey(kLonKey, lon) || !file.ReadKey(kLatKey, lat) || !file.ReadKey(kSmartLabelKey, smartLabel))
        return std::nullopt;

    // The datum is a cast integer, so its range is checked before a style is asked for. The zoom
    // limits are inclusive: a style for 3 to 18 accepts 18 and turns 19 away.
    const SharedStyle style = datum <= Datum::Itrf2 ? styles.GetStyle(styleId) : nullptr;
    if (!style || zoom < style->minZoom || zoom > style->maxZoom || !IsOnGlobe(lon, lat))
        return Fail<std::optional<ViewState>>(kLoadWorkspace, "Map fields is invalid.");
    return ViewState{datum, style, zoom, {lon, lat}, smartLabel};
}

}  // namespace

bool Map::SaveWorkspace(const std::string& path)
{
    Lock guard(content.mutex);
    const ViewState state = view.GetState();
    FileWriter file("BRV::Map::Map::SaveWorkspace", state.datum);
    file.Reserve(content.objectManager.GetCount());
    file.WriteLine(kStyleKey, state.style->styleId);
    file.WriteLine(kZoomKey, state.zoom);
    file.WriteLine(kLonKey, state.centre.lon);
    file.WriteLine(kLatKey, state.centre.lat);
    file.WriteLine(kSmartLabelKey, state.smartLabel);
    // All layers come before the first object, because ReadLayers is done before LoadObjects
    // starts. They go out in z-order, which LayerManager::Add needs when the file is loaded.
    for (const auto& layer : content.layerManager.GetLayers())
        file.Write(*layer);
    for (const auto& layer : content.layerManager.GetLayers())
        file.WriteObjects(*layer, false);
    // The text is complete here, so the slow write to disk goes on without the mutex.
    guard.Release();
    return file.Save(path);
}

bool Map::LoadWorkspace(const std::string& path)
{
    constexpr char kUnread[] = "all lines are not read.";
    try {
        // The mutex is taken late: the style may have to come from the network, and a long file takes its time.
        FileReader file(kLoadWorkspace);
        const auto state = ReadViewState(file, path, view.GetServices().styles);
        if (!state)
            return false;
        auto layers = file.ReadLayers();
        auto objects = LoadObjects(file, file.GetNextLine(), {kFileFormatVersion, {}, state->datum});
        if (!objects)
            return Fail(kLoadWorkspace, kUnread);

        // The file is built up in a separate content, so a layer or object that is turned away
        // leaves the open map as it was. Layers numbered 1 and then 0 fail at once, since 1 is
        // above the count of 0 layers added so far.
        MapContent loaded;
        for (auto& layer : layers) {
            if (!loaded.layerManager.Add(std::move(layer)))
                return Fail(kLoadWorkspace, "LayerManager::Add failed.");
        }
        for (auto& object : *objects) {
            if (!loaded.objectManager.AddObject(std::move(object)))
                return Fail(kLoadWorkspace, "AddObject failed.");
        }

        Lock guard(content.mutex);
        // The last check stands before RestoreState and Adopt, which change the map. It works
        // through the view, so it needs the mutex.
        if (!MeasureLoaded(loaded.objectManager.GetAll<Marker>()))
            return Fail(kLoadWorkspace, kUnread);
        const bool zoomChanged = view.RestoreState(*state);
        content.layerManager.Adopt(loaded.layerManager);
        view.MarkDirty();
        guard.Release();
        if (zoomChanged)
            view.NotifyZoomChanged(state->zoom);
        return true;
    } catch (const std::exception& error) {
        Log::WriteCaught(kLoadWorkspace, error);
        return false;
    }
}

bool Map::ExportObjects(const std::string& layerId, const std::string& path, bool selectedOnly)
{
    Lock guard(content.mutex);
    if (!layerId.empty() && !content.layerManager.GetLayer(layerId))
        return false;

    // Only objects follow the two header lines, without view fields or layers, which is why
    // ImportObjects goes straight from Open to LoadObjects.
    FileWriter file("BRV::Map::Map::ExportObjects", view.GetDatum());
    for (const auto& layer : content.layerManager.GetLayers()) {
        if (layerId.empty() || layer->id == layerId)
            file.WriteObjects(*layer, selectedOnly);
    }
    guard.Release();
    return file.Save(path);
}

bool Map::ImportObjects(const std::string& layerId, const std::string& path, bool overwrite)
{
    const Lock guard(content.mutex);
    if (!layerId.empty() && !content.layerManager.GetLayer(layerId))
        return Fail(kImportObjects, "layer is not found.");

    FileReader file(kImportObjects);
    Datum datum;
    if (!file.Open(path, datum))
        return false;
    auto objects = LoadObjects(file, file.GetNextLine(), {kFileFormatVersion, layerId, datum});
    if (!objects)
        return false;

    // `ids` catches an id that stands twice in the file, which FindObject can't see because
    // nothing is stored yet. With `overwrite` neither test is made, and Store lets the later of
    // two markers with one id replace the earlier.
    std::set<SortKey> ids;
    std::vector<Marker*> markers;
    for (const auto& object : *objects) {
        if (!content.objectManager.FindLayer(object->GetLayerId()) ||
            (!overwrite &&
             (content.objectManager.FindObject(object->GetSortKey()) || !ids.insert(object->GetSortKey()).second)))
            return false;
        if (object->GetObjectType() == ObjectType::Marker)
            markers.push_back(static_cast<Marker*>(object.get()));
    }
    // Every object is checked and every marker measured before the first Store, so a file refused
    // up to here changes nothing. `markers` only borrows from `objects`, which owns them until the
    // loop below.
    if (!MeasureLoaded(markers))
        return false;
    for (auto& object : *objects)
        Store(kImportObjects, std::move(object));
    return true;
}

// Markers first, then polylines, then polygons. Nothing unless every line from `line` on is part of a good record.
std::optional<Map::Objects> Map::LoadObjects(const ObjectText& text, int line, const RecordContext& context)
{
    try {
        Objects objects;
        for (; (line = text.FindRecordLine(line)) != text.kNoLine; ++line) {
            auto object = text.ReadObject(context, line);
            if (!object)
                return std::nullopt;
            objects.push_back(std::move(object));
        }
        // Stable, so objects of one type keep the order of their lines. An overwriting import
        // depends on that for the later of two equal ids to win.
        std::ranges::stable_sort(objects, {}, &Object::GetObjectType);
        return objects;
    } catch (const std::exception& error) {
        Log::WriteCaught(kLoadObjects, error);
        return std::nullopt;
    }
}

// The last check of a file, since it builds the icons.
bool Map::MeasureLoaded(const std::vector<Marker*>& markers)
{
    try {
        view.MeasureMarkers(markers);
        return true;
    } catch (const std::exception& error) {
        Log::WriteCaught(kLoadObjects, error);
        return false;
    }
}

}  // namespace BRV::Map
