/*
 * Adds, reads, changes and removes the map's objects, and answers questions about where they are
 * on screen. The public methods take the content mutex; PrepareNewObject, Store and
 * RefreshMarkersOfIcons expect the caller to hold it. Coordinates arrive in the view's datum, are
 * stored in Itrf, and are converted back in the copies handed out, so callers never get pointers
 * to stored objects. Changes to existing objects are prepared aside and written in one go, after
 * which the view is marked dirty.
 */
#include "map/Map.h"

#include <unordered_map>

namespace BRV::Map {
namespace {

constexpr char kTooFewPoints[] = "point size is small.";

// Changes are made to copies, which replace the stored objects only once every one of them has succeeded.
template <class Kind> class StagedChanges {
public:
    explicit StagedChanges(const ObjectManager& objects) : objects(objects) {}

    // Null when there is no object with the source's id.
    Kind* Edit(const Kind& source)
    {
        Kind* const stored = objects.Find<Kind>(source.GetSortKey());
        return stored ? &Copy(*stored) : nullptr;
    }

    // The stored object is copied only the first time, and later calls return that same copy, so
    // several entries for one object add up. If one entry sets a polyline's points and the next
    // its line style, the copy ends up with both.
    Kind& Copy(Kind& stored) { return copies.try_emplace(&stored, stored).first->second; }

    // Null when the object has no copy.
    Kind* FindCopy(Kind& stored)
    {
        const auto at = copies.find(&stored);
        return at == copies.end() ? nullptr : &at->second;
    }

    void Commit()
    {
        // Assigning into the stored object keeps its address, so pointers to it stay good.
        for (auto& [stored, copy] : copies)
            *stored = std::move(copy);
    }

private:
    const ObjectManager& objects;
    // Elements of an unordered_map stay where they are when it grows, so pointers to the copies,
    // such as those SetMarkers collects for measuring, hold until the commit.
    std::unordered_map<Kind*, Kind> copies;
};

template <class Kind> std::vector<Kind> CopyInDatum(const std::vector<Kind*>& objects, Datum datum)
{
    std::vector<Kind> copies;
    copies.reserve(objects.size());
    for (const Kind* object : objects)
        copies.emplace_back(*object).ConvertDatum(Datum::Itrf, datum);
    return copies;
}

}  // namespace

bool Map::AddMarker(Marker marker)
{
    constexpr char kMethod[] = "BRV::Map::Map::AddMarker";
    const Lock guard(content.mutex);
    PrepareNewObject(kMethod, marker);
    // Measured before it is stored, so an exception here leaves the map without the new marker.
    view.MeasureMarkers(std::array{&marker});

    // Copied now because the marker is moved away in the next step. The refresh has to follow
    // Store, so that the new marker is among those measured again if the image has changed size.
    const IconStyle icon = marker.iconStyle;
    if (!Store(kMethod, std::make_unique<Marker>(std::move(marker))))
        return false;
    RefreshMarkersOfIcons({icon});
    return true;
}

bool Map::AddPolyline(Polyline polyline)
{
    return AddFigure("BRV::Map::Map::AddPolyline", std::move(polyline));
}

bool Map::AddPolygon(Polygon polygon)
{
    return AddFigure("BRV::Map::Map::AddPolygon", std::move(polygon));
}

template <class Kind> bool Map::AddFigure(const char* method, Kind figure)
{
    if (figure.GetPoints().size() < Figure::kMinPoints)
        return Fail(method, kTooFewPoints);
    const Lock guard(content.mutex);
    PrepareNewObject(method, figure);
    return Store(method, std::make_unique<Kind>(std::move(figure)));
}

// A missing layer throws, while too few points in AddFigure give false. The datum is converted in
// place, so this must run just once for an object.
void Map::PrepareNewObject(const char* method, Object& object)
{
    if (!content.layerManager.GetLayer(object.GetLayerId()))
        throw std::runtime_error(Log::MakeErrorText(method, "layer is not found."));
    object.ConvertDatum(view.GetDatum(), Datum::Itrf);
}

bool Map::Store(const char* method, std::unique_ptr<Object> object)
{
    view.MarkDirty(As<Marker>(object.get()));
    if (content.objectManager.AddObject(std::move(object)))
        return true;

    // Reached when the id is already in use. This relies on AddObject leaving `object` untouched
    // when it refuses. The old object is looked up before it is removed, so that a polyline taking
    // the place of a marker marks the markers dirty too.
    const std::string& id = object->GetId();
    view.MarkDirty(content.objectManager.Find<Marker>(id));
    if (!content.objectManager.RemoveObject(id))
        return Fail(method, StrUtl::Format("ObjectManager::RemoveObject failed(id=%s).", id.c_str()));
    return content.objectManager.AddObject(std::move(object));
}

// Naming an image file again shows a file that has been replaced on disk. If its size in pixels has changed, every
// marker that shares the icon is measured anew.
void Map::RefreshMarkersOfIcons(const std::vector<IconStyle>& styles)
{
    // `seen` keeps each image icon to one reload: styles a, a, b give two calls of ReloadIcon.
    // `resized` holds those whose size changed, and is empty in the cheap case that returns early.
    std::set<IconStyle, IconManager::StyleLess> seen, resized;
    for (const IconStyle& style : styles) {
        if (style.type == IconType::Image && seen.insert(style).second && view.ReloadIcon(style))
            resized.insert(style);
    }
    if (resized.empty())
        return;
    std::vector<Marker*> markers = content.objectManager.GetAll<Marker>();
    std::erase_if(markers, [&](const Marker* marker) { return !resized.contains(marker->iconStyle); });
    view.MeasureMarkers(markers);
}

template <class Kind> std::vector<Kind> Map::GetObjects(const std::string& objectId, const std::string& layerId)
{
    const Lock guard(content.mutex);
    std::vector<Kind*> found;
    // An object id takes precedence and the layer id is then ignored. With neither, every object
    // of the kind is returned; an unknown object or layer gives an empty list.
    if (!objectId.empty()) {
        if (Kind* const object = content.objectManager.Find<Kind>(objectId))
            found.push_back(object);
    } else if (layerId.empty()) {
        found = content.objectManager.GetAll<Kind>();
    } else if (content.layerManager.GetLayer(layerId)) {
        found = content.objectManager.FindLayer(layerId)->List<Kind>();
    }
    return CopyInDatum(found, view.GetDatum());
}

template <class Kind> std::vector<Kind> Map::FindSelected()
{
    const Lock guard(content.mutex);
    return CopyInDatum(content.objectManager.GetSelected<Kind>(), view.GetDatum());
}

// The templates are defined in this source file, so other files can link only to the kinds
// instantiated here.
template std::vector<Marker> Map::GetObjects(const std::string&, const std::string&);
template std::vector<Polyline> Map::GetObjects(const std::string&, const std::string&);
template std::vector<Polygon> Map::GetObjects(const std::string&, const std::string&);
template std::vector<Marker> Map::FindSelected();
template std::vector<Polyline> Map::FindSelected();
template std::vector<Polygon> Map::FindSelected();

bool Map::SetMarkers(std::vector<MaskedMarker> entries)
{
    const Lock guard(content.mutex);
    StagedChanges<Marker> changes(content.objectManager);
    // A marker that only moves needs no copy: until the commit its place waits in the entry that moves it last.
    std::unordered_map<Marker*, const Marker*> moves;
    moves.reserve(entries.size());
    std::vector<Marker*> restyled;
    std::vector<IconStyle> icons;
    const Datum datum = view.GetDatum();
    for (MaskedMarker& entry : entries) {
        Marker& source = entry.object;
        // An id that isn't on the map is skipped, and the call still succeeds.
        Marker* const stored = content.objectManager.Find<Marker>(source.GetSortKey());
        if (!stored)
            continue;

        if (entry.Has(MarkerMask::Position))
            source.ConvertDatum(datum, Datum::Itrf);
        const bool restyles =
            entry.Has(MarkerMask::Text) || entry.Has(MarkerMask::LabelStyle) || entry.Has(MarkerMask::IconStyle);
        Marker* marker = changes.FindCopy(*stored);
        // `moves` points into `entries`, which must not grow or shrink before the commit. A later
        // move of the same marker simply replaces the pointer.
        if (!marker && !restyles) {
            if (entry.Has(MarkerMask::Position))
                moves[stored] = &source;
            continue;
        }
        if (!marker) {
            marker = &changes.Copy(*stored);
            // An earlier move is taken over by the new copy, or the commit would put the old
            // position back. Take entries for one marker that move it to P1, change its text, then
            // move it to P2: the copy starts at P1, `moves` loses the marker, and P2 goes straight
            // into the copy.
            if (const auto move = moves.find(stored); move != moves.end()) {
                marker->SetPosition(move->second->GetPosition());
                moves.erase(move);
            }
        }

        if (entry.Has(MarkerMask::Position))
            marker->SetPosition(source.GetPosition());
        if (entry.Has(MarkerMask::Text))
            marker->text = source.text;
        if (entry.Has(MarkerMask::LabelStyle))
            marker->labelStyle = source.labelStyle;
        if (entry.Has(MarkerMask::IconStyle))
            marker->iconStyle = icons.emplace_back(source.iconStyle);
        if (restyles)
            restyled.push_back(marker);
    }

    // Measuring works on the copies and comes first, so if it throws no stored marker has changed.
    // The icons are refreshed after the commit, because that step looks for the new styles in the
    // stored markers.
    view.MeasureMarkers(restyled);
    for (const auto& [stored, source] : moves)
        stored->SetPosition(source->GetPosition());
    changes.Commit();
    view.MarkDirty();
    RefreshMarkersOfIcons(icons);
    return true;
}

bool Map::SetPolylines(std::vector<MaskedPolyline> entries)
{
    return SetFigures("BRV::Map::Map::SetPolylines", entries);
}

bool Map::SetPolygons(std::vector<MaskedPolygon> entries)
{
    return SetFigures("BRV::Map::Map::SetPolygons", entries);
}

template <class Kind, class Mask> bool Map::SetFigures(const char* method, std::vector<Masked<Kind, Mask>>& entries)
{
    // All entries are checked before anything is staged. One that changes only a style may carry
    // no points at all.
    for (const auto& entry : entries) {
        if (entry.Has(Mask::Points) && entry.object.GetPoints().size() < Figure::kMinPoints)
            return Fail(method, kTooFewPoints);
    }

    const Lock guard(content.mutex);
    StagedChanges<Kind> changes(content.objectManager);
    const Datum datum = view.GetDatum();
    for (auto& entry : entries) {
        Kind& source = entry.object;
        Kind* const figure = changes.Edit(source);
        if (!figure)
            continue;

        if (entry.Has(Mask::Points)) {
            source.ConvertDatum(datum, Datum::Itrf);
            figure->SetPoints(source.GetPoints());
        }
        if (entry.Has(Mask::LineStyle))
            figure->lineStyle = source.lineStyle;
        if constexpr (std::is_same_v<Kind, Polygon>) {
            if (entry.Has(Mask::FillStyle))
                figure->fillStyle = source.fillStyle;
        }
    }

    changes.Commit();
    view.MarkDirty(false);
    return true;
}

void Map::RemoveObjects(const std::vector<std::string>& ids)
{
    const Lock guard(content.mutex);
    bool affectsMarkers = false;
    for (const std::string& id : ids) {
        if (Object* const object = content.objectManager.FindObject(id)) {
            // The type is asked before the removal, while the object is still there. One marker
            // among the ids is enough to mark the markers dirty.
            affectsMarkers = affectsMarkers || object->GetObjectType() == ObjectType::Marker;
            content.objectManager.RemoveObject(*object);
        }
    }
    view.MarkDirty(affectsMarkers);
}

void Map::RemoveAllObjects()
{
    const Lock guard(content.mutex);
    content.objectManager.ClearObjects();
    view.MarkDirty();
}

std::string Map::HitTest(Point client)
{
    const Lock guard(content.mutex);
    return view.HitTest(client, true);
}

std::optional<Rect> Map::GetMarkerRect(const std::string& markerId, Rect Marker::*which, bool toScreen)
{
    const Lock guard(content.mutex);
    const Marker* const marker = content.objectManager.Find<Marker>(markerId);
    return marker ? std::optional(view.GetMarkerRect(*marker, marker->*which, toScreen)) : std::nullopt;
}

std::optional<std::pair<double, double>> Map::CalcLabelOffset(const std::string& markerId, Point dragged)
{
    const Lock guard(content.mutex);
    const Marker* const marker = content.objectManager.Find<Marker>(markerId);
    return marker ? view.CalcLabelOffset(*marker, dragged) : std::nullopt;
}

}  // namespace BRV::Map
