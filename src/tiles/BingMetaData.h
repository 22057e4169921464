// The answer of the imagery metadata service: where a style's tiles and logo are, and who is credited where.
#pragma once

#include "foundation/Namespaces.h"

#include <optional>
#include <string>
#include <vector>

namespace BRV::Map {

struct CoverageArea {
    int zoomMin;
    int zoomMax;
    double southLatitude;
    double westLongitude;
    double northLatitude;
    double eastLongitude;
};

struct ImageryProvider {
    std::wstring attribution;
    std::vector<CoverageArea> coverageAreas;
};

struct BingMetaData {
    // Nothing, after a log line, for a file that is not XML; a malformed number throws. The host must have
    // initialised COM on this thread.
    static std::optional<BingMetaData> FromXml(const std::string& path);

    std::wstring brandLogoUri;
    std::wstring imageUrl;
    std::vector<std::wstring> imageUrlSubdomains;
    std::vector<ImageryProvider> imageryProviders;
};

}  // namespace BRV::Map
