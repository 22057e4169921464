/*
 * Fills the settings from an ini file and configures the shared proxy from the registry and that
 * same file. Integers come first, driven by a table, because one of them says how many map style
 * addresses to read. The proxy follows, unless it is configured already, and then the encrypted
 * map key. Secrets that cannot be read are collected along the way and reported together at the
 * end.
 */
#include "foundation/Settings.h"

#include "foundation/Log.h"
#include "foundation/Proxy.h"
#include "foundation/RegSettings.h"
#include "foundation/StrUtl.h"

#include <climits>
#include <cstdlib>
#include <map>

namespace BRV::Map {

namespace {

// Ties an ini entry to the member it fills. A new integer setting needs a member with an
// initialiser, which serves as its default, and a row here.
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
        // The system reads decimal and hexadecimal numbers, but only modulo 2^32.
        const std::string text = GetText(section, key);
        // This second reading exposes numbers that wrapped: 4294967297 comes back from the system
        // as 1, but here exceeds INT_MAX and yields the fallback. A prefix at position 0 or 1
        // selects base 16, which leaves room for a sign, as in -0x10.
        const long long whole = std::strtoll(text.c_str(), nullptr, text.find("0x") <= 1 ? 16 : 10);
        const auto value = static_cast<int>(GetPrivateProfileIntA(section, key, fallback, path.c_str()));
        return value < 0 || whole < 0 || whole > INT_MAX ? fallback : value;
    }

    std::string GetText(const char* section, const std::string& key) const
    {
        // Text beyond 2047 bytes is cut off, since the buffer also holds the terminator.
        char text[2048] = {};
        GetPrivateProfileStringA(section, key.c_str(), "", text, sizeof text, path.c_str());
        return text;
    }
};

// By Secret::Cause.
constexpr const char* kUnreadableCauses[] = {
    "LUMARO_SECRET_KEY is not 64 hexadecimal digits",
    "LUMARO_SECRET_KEY does not decrypt what is stored",
    "the system's cryptography failed",
};

// Decrypts stored secrets, and notes by their cause those that could not be read.
struct Secrets {
    // Read once when the object is built, so the secrets of one load are all tried with the same
    // key.
    const Bytes key = RegSettings::LoadSecretKey();
    std::map<Secret::Cause, std::string> unreadable;  // the names of the secrets

    std::string Decrypt(const std::string& name, const std::string& stored)
    {
        Secret secret = RegSettings::Decrypt(stored, key);
        // A secret that was not stored at all is no cause for a warning; it just gives empty text.
        if (secret.state == Secret::State::Unreadable) {
            std::string& names = unreadable[secret.cause];
            names += names.empty() ? name : ", " + name;
        }
        return std::move(secret.text);
    }

    // One line for each cause.
    void WarnOfUnreadable(const char* method) const
    {
        // The cause serves as the index into kUnreadableCauses, so the table and the enumeration
        // must keep the same order.
        for (const auto& [cause, names] : unreadable) {
            Log::Write(method, LogLevel::Warning,
                       StrUtl::Format("%s, so a secret counts as empty(%s).",
                                      kUnreadableCauses[static_cast<size_t>(cause)], names.c_str()));
        }
    }
};

// Value by value, the registry wins over the ini file. Only the registry's password is encrypted.
ProxySettings LoadProxy(const IniFile& ini, Secrets& secrets)
{
    // A registry password wins even when it cannot be decrypted. It then counts as empty, and the
    // ini file's password is not tried. Numbers from the registry are passed on unchecked, and
    // SetProxyUnlessConfigured refuses the settings as a whole if the type or port is out of
    // range.
    const auto password = RegSettings::LoadProxyPassword();
    return {
        .type = ProxyType{RegSettings::LoadProxyType().value_or(ini.GetInt("Proxy", "Type", 1))},
        .host = RegSettings::LoadProxyHost().value_or(ini.GetText("Proxy", "Host")),
        .port = RegSettings::LoadProxyPort().value_or(ini.GetInt("Proxy", "Port", 0)),
        .user = RegSettings::LoadProxyUser().value_or(ini.GetText("Proxy", "User")),
        .password = password ? secrets.Decrypt("ProxyPassword", *password) : ini.GetText("Proxy", "Password"),
    };
}

}  // namespace

void Settings::Load(const std::string& iniPath)
{
    const IniFile ini{iniPath};
    // Fallbacks come from a fresh object and not from the current values, so a repeated load keeps
    // nothing of the previous one.
    const Settings defaults;
    for (const IntKey& key : kIntKeys)
        this->*key.field = ini.GetInt(key.section, key.name, defaults.*key.field);

    onlineCheckUrl = StrUtl::ToWide(ini.GetText("Download", "OnlineCheckUrl"));
    // With MapStyleUrlNum at 2, this reads MapStyleUrl0 and MapStyleUrl1. An address that is
    // missing still takes its place in the list, so positions match the numbers in the names.
    mapStyleUrls.clear();
    for (int i = 0; i < mapStyleUrlNum; ++i)
        mapStyleUrls.push_back(StrUtl::ToWide(ini.GetText("Map", StrUtl::Format("MapStyleUrl%d", i))));

    constexpr char kMethod[] = "BRV::Map::Settings::Load";
    Secrets secrets;
    Proxy& proxy = Proxy::GetInstance();
    // The first test spares the registry and the decryption when there is nothing to do. The
    // second call still settles the case where another thread configures the proxy in between.
    if (!proxy.IsConfigured() && !proxy.SetProxyUnlessConfigured(LoadProxy(ini, secrets)))
        Log::WriteError(kMethod, "Proxy::SetProxy failed.");
    bingKey = StrUtl::ToWide(secrets.Decrypt("BingKey", ini.GetText("Map", "BingKey")));
    // Must follow both uses of `secrets`, so that one line can name the proxy password and the map
    // key when they share a cause.
    secrets.WarnOfUnreadable(kMethod);
}

}  // namespace BRV::Map
