// The host's data in one map, which the map and its view share.
#pragma once

#include "foundation/Locks.h"
#include "model/LayerManager.h"

namespace BRV::Map {

struct MapContent {
    // Spares each layer the slow way of taking its objects out one by one.
    ~MapContent() { objectManager.ClearObjects(); }

    // The map's mutex. It guards the two below and the view's icons, label fonts and marker canvas, and is taken before
    // the view's lock. The host is never called while it is held.
    NonRecursiveMutex mutex;
    ObjectManager objectManager;
    LayerManager layerManager{&objectManager};
};

}  // namespace BRV::Map
