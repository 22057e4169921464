// The smart-label rule: a label is shown when it overlaps no icon and no label that was placed before it.
#pragma once

#include "model/LayerManager.h"

#include <unordered_map>
#include <vector>

namespace BRV::Map {

// Rectangles in a grid, so that a test meets only those nearby.
class RectangleGrid {
public:
    void Add(const Rect& rect);
    bool Overlaps(const Rect& rect);

private:
    std::unordered_map<LONGLONG, std::vector<Rect>> cells;
    std::vector<Rect> oversized;  // too large to be entered cell by cell
};

// Add all the icons, then offer the labels in the order of their precedence.
class LabelPlacement {
public:
    void AddIcon(const Rect& icon) { icons.Add(icon); }

    bool TryPlace(const Rect& label)
    {
        // A label without text is a point, which shows nothing but keeps later labels off. Where it lies in an obstacle
        // that obstacle keeps them off anyway, so it needs no test.
        if (label.Width() == 0 && label.Height() == 0) {
            icons.Add(label);
            return false;
        }
        // Labels first: they cannot pile up, whereas any number of icons may stand on one spot.
        if (labels.Overlaps(label) || icons.Overlaps(label))
            return false;
        labels.Add(label);
        return true;
    }

private:
    RectangleGrid icons;
    RectangleGrid labels;
};

// Sets labelVisible for the markers of the visible layers.
void PlaceLabels(const LayerManager& layers, int zoom);

}  // namespace BRV::Map
