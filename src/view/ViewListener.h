// What a view tells its host. No lock of the library is held during these calls, and the host may call any export
// from them, also one that releases the map: whoever makes the call must be keeping the map alive.
#pragma once

#include "foundation/Geometry.h"
#include "geodesy/Mesh.h"

#include <string>
#include <vector>

namespace BRV::Map {

enum class Click { Left, Right, LeftDouble, RightDouble };

// Positions are in the map's datum.
class ViewListener {
public:
    virtual ~ViewListener() = default;

    virtual void OnWindowDestroyed() = 0;
    virtual void OnClick(Click click, Position position, const std::string& objectId,
                         const std::string& selectableObjectId) = 0;
    virtual void OnZoomChanged(int zoom) = 0;
    virtual void OnSizeChanged(int width, int height) = 0;
    virtual void OnSelectionChanged(size_t markerCount, size_t polylineCount, size_t polygonCount) = 0;
    // No position for a press beyond the world's edge.
    virtual void OnObjectDrag(Point screen, std::optional<Position> position, std::vector<std::string> ids) = 0;
};

}  // namespace BRV::Map
