// The map code stands on the utility layer throughout, so it uses its names unqualified.
#pragma once

namespace BRV::Utilities {
}

namespace BRV::Map {
using namespace Utilities;
}
