// A stand-in for the imagery metadata service.
#pragma once

#include "support/Test.h"

namespace Support {

inline std::string ProviderXml(const std::string& credit, int zoomMin, int zoomMax, int west = -180, int east = 180)
{
    const auto tag = [](const std::string& name, int value) {
        return "<" + name + ">" + std::to_string(value) + "</" + name + ">";
    };
    return "<ImageryProvider><Attribution>" + credit + "</Attribution><CoverageArea>" + tag("ZoomMin", zoomMin) +
           tag("ZoomMax", zoomMax) + "<BoundingBox>" + tag("SouthLatitude", -90) + tag("WestLongitude", west) +
           tag("NorthLatitude", 90) + tag("EastLongitude", east) + "</BoundingBox></CoverageArea></ImageryProvider>";
}

inline std::string MetadataXml(const HttpServer& server, const std::string& providers)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
           "<Response xmlns=\"http://schemas.microsoft.com/search/local/ws/rest/v1\"><BrandLogoUri>" +
           server.Url("/logo") + "</BrandLogoUri><ResourceSets><ResourceSet><Resources><ImageryMetadata><ImageUrl>" +
           server.Url("/{subdomain}/{quadkey}?c={culture}&amp;k={key}") +
           "</ImageUrl><ImageUrlSubdomains><string>t0</string><string/><string>t1</string></ImageUrlSubdomains>" +
           providers + "</ImageryMetadata></Resources></ResourceSet></ResourceSets></Response>";
}

inline constexpr COLORREF kLogoColour = RGB(200, 60, 20);

// Serves the XML at /meta, a logo of 60 x 20 pixels at /logo, and plain tiles elsewhere.
inline HttpServer::Handler ServeImagery(const std::string& xml)
{
    return [xml](const HttpRequest& request) -> HttpReply {
        if (request.target.starts_with("/meta"))
            return {200, xml};
        return {200, request.target == "/logo" ? MakePng(60, 20, kLogoColour) : MakePng(256, 256, RGB(90, 120, 90))};
    };
}

}  // namespace Support
