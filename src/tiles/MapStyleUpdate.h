// Fills the style registry at start: from MapStyle.txt, then from the style files that the settings name by URL. Those
// are kept as local copies, which all processes share and which are fetched again when they are old.
#pragma once

#include "tiles/MapStyleManager.h"

namespace BRV::Map {

// Waits for the network. A download that fails is no failure: the previous copy serves.
bool InitializeMapStyles(MapStyleManager& styles, const Settings& settings, const std::string& libraryFolder);

}  // namespace BRV::Map
