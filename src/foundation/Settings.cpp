#include "foundation/Settings.h"

#include "foundation/Log.h"
#include "foundation/Proxy.h"
#include "foundation/RegSettings.h"
#include "foundation/StrUtl.h"

namespace BRV::Map {

namespace {

constexpr struct IntKey {
    const char* section;
    const char* name;
    int Settings::*field;
} kIntKeys[] = {
    {"Cache", "MaxCacheNum", &Settings::maxCacheNum},
    {"Cache", "MaxLoadCacheNum", &Settings::maxLoadCacheNum},
    {"Cache", "MaxAgeLimit", &Settings::maxAgeLimit},
    {"Cache", "DefaultMaxAge", &Settings::defaultMaxAge},
    {"Cache", "NotFoundMaxAge", &Settings::notFoundMaxAge},
    {"Cache", "BadRequestMaxAge", &Settings::badRequestMaxAge},
    {"Download", "WaitDownload", &Settings::waitDownload},
    {"Download", "WaitLowDownload", &Settings::waitLowDownload},
    {"Download", "WaitNoItem", &Settings::waitNoItem},
    {"Download", "WaitEtcDownload", &Settings::waitEtcDownload},
    {"Download", "ReceiveTimeout", &Settings::receiveTimeout},
    {"Download", "MaxTryCount", &Settings::maxTryCount},
    {"Download", "OfflineModeThreshold", &Settings::offlineModeThreshold},
    {"Download", "WaitOnlineCheck", &Settings::waitOnlineCheck},
    {"Download", "ForceOfflineMode", &Settings::forceOfflineMode},
    {"Map", "ReloadInterval", &Settings::reloadInterval},
    {"Map", "MapStyleTtl", &Settings::mapStyleTtl},
    {"Map", "MapStyleUrlNum", &Settings::mapStyleUrlNum},
};

struct IniFile {
    std::string path;

    int GetInt(const char* section, const char* key, int fallback) const
    {
        const auto value = static_cast<int>(GetPrivateProfileIntA(section, key, fallback, path.c_str()));
        return value < 0 ? fallback : value;
    }

    std::string GetText(const char* section, const std::string& key) const
    {
        char text[2048] = {};
        GetPrivateProfileStringA(section, key.c_str(), "", text, sizeof text, path.c_str());
        return text;
    }
};

// Value by value, the registry wins over the ini file. Only the registry's password is encrypted.
ProxySettings LoadProxy(const IniFile& ini, const Bytes& secretKey)
{
    const auto password = RegSettings::LoadProxyPassword();
    return {
        .type = ProxyType{RegSettings::LoadProxyType().value_or(ini.GetInt("Proxy", "Type", 1))},
        .host = RegSettings::LoadProxyHost().value_or(ini.GetText("Proxy", "Host")),
        .port = RegSettings::LoadProxyPort().value_or(ini.GetInt("Proxy", "Port", 0)),
        .user = RegSettings::LoadProxyUser().value_or(ini.GetText("Proxy", "User")),
        .password = password ? RegSettings::Decrypt(*password, secretKey) : ini.GetText("Proxy", "Password"),
    };
}

}  // namespace

void Settings::Load(const std::string& iniPath)
{
    const IniFile ini{iniPath};
    const Settings defaults;
    for (const IntKey& key : kIntKeys)
        this->*key.field = ini.GetInt(key.section, key.name, defaults.*key.field);

    onlineCheckUrl = StrUtl::ToWide(ini.GetText("Download", "OnlineCheckUrl"));
    mapStyleUrls.clear();
    for (int i = 0; i < mapStyleUrlNum; ++i)
        mapStyleUrls.push_back(StrUtl::ToWide(ini.GetText("Map", StrUtl::Format("MapStyleUrl%d", i))));

    const Bytes secretKey = RegSettings::LoadSecretKey();
    Proxy& proxy = Proxy::GetInstance();
    if (!proxy.IsConfigured() && !proxy.SetProxyUnlessConfigured(LoadProxy(ini, secretKey)))
        Log::WriteError("BRV::Map::Settings::Load", "Proxy::SetProxy failed.");
    bingKey = StrUtl::ToWide(RegSettings::Decrypt(ini.GetText("Map", "BingKey"), secretKey));
}

}  // namespace BRV::Map
