// The configuration from Lumaro.ini. It is filled at each start, before the threads that read it exist, and is read
// without a lock. docs/deploying.md explains every key.
#pragma once

#include "foundation/Namespaces.h"

#include <string>
#include <vector>

namespace BRV::Map {

struct Settings {
    // [Cache]; ages in seconds
    int maxCacheNum = 50000;
    int maxLoadCacheNum = 200;
    int maxAgeLimit = 2678400;
    int defaultMaxAge = 604800;
    int notFoundMaxAge = 60;
    int badRequestMaxAge = 60;

    // [Download]; waits in milliseconds
    int waitDownload = 0;
    int waitLowDownload = 500;
    int waitNoItem = 500;
    int waitEtcDownload = 100;
    int receiveTimeout = 60000;
    int maxTryCount = 3;
    int offlineModeThreshold = 6;
    int waitOnlineCheck = 5000;
    std::wstring onlineCheckUrl;
    int forceOfflineMode = 0;

    // [Map]; times in seconds
    int reloadInterval = 5;
    int mapStyleTtl = 43200;
    int mapStyleUrlNum = 0;
    std::vector<std::wstring> mapStyleUrls;
    std::wstring bingKey;

    // What is missing, negative or beyond an int takes its default. Also configures the proxy, unless that has been
    // done.
    void Load(const std::string& iniPath);
};

}  // namespace BRV::Map
