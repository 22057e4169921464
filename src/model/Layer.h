// A layer. Once attached to an ObjectManager it owns its objects there: they go when the layer goes.
#pragma once

#include "model/ObjectManager.h"

namespace BRV::Map {

struct LayerInfo {
    std::string id;
    std::string name;
    int zOrder;  // 0 is the top
    Flag visible;
    Flag selectable;
    Flag showLabel;
};

class Layer : public LayerInfo, Noncopyable {
public:
    // Throws for an empty id, a negative z-order, or an id that the manager knows. The manager may be null.
    Layer(ObjectManager* objectManager, LayerInfo info);
    ~Layer();

    // A detached layer from a "Layer" line of a workspace file; null after a log line for a bad one.
    static std::unique_ptr<Layer> FromTabbedText(const ObjectText& file, int line);
    void ToTabbedText(RecordWriter& writer) const;
    bool IsStorable() const;

    void SetObjectManager(ObjectManager* manager);

    // In id order. These throw for a detached layer.
    const std::vector<Marker*>& GetMarkers() const { return GetObjects("GetMarkers").List<Marker>(); }
    const std::vector<Polyline*>& GetPolylines() const { return GetObjects("GetPolylines").List<Polyline>(); }
    const std::vector<Polygon*>& GetPolygons() const { return GetObjects("GetPolygons").List<Polygon>(); }
    void ForEachObject(auto visit) const { GetObjects("ForEachObject").ForEach(visit); }

private:
    friend class LayerManager;

    LayerObject& GetObjects(const char* method) const;

    ObjectManager* objectManager;
};

inline constexpr char kLayerKeyword[] = "Layer";

}  // namespace BRV::Map
