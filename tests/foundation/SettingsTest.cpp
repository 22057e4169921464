/*
 * Loads settings from a written ini file, a sandboxed registry and the key in LUMARO_SECRET_KEY,
 * then compares the fields, the proxy and the log. LoadFrom returns the Settings, while the proxy
 * part of the same load ends up in the Proxy singleton. The environment variable and the sandbox
 * must be in place before the load. TakeLog is called after it, and several tests count its lines,
 * so that an extra or missing message fails them.
 */
#include "foundation/Settings.h"
#include "foundation/Proxy.h"
#include "foundation/RegSettings.h"
#include "support/Test.h"

#include <map>
#include <optional>

using namespace BRV::Map;

namespace {

// Made with openssl, by the recipe in docs/deploying.md.
constexpr char kKey[] = "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";
// Decrypts to kPlain under kKey; the tests use it both in the ini file and in the registry.
constexpr char kStored[] = "oKGio6SlpqcyZzOnwYcIMDq2lAQ3ATGKX/SXQCfOnccp6y2gemokj7CxsrO0tba3";
constexpr char kPlain[] = "open sesame, please";
constexpr char kStoredEmpty[] = "oKGio6SlpqfL99DwMGVBWYoAM0wyc5N6sLGys7S1trc=";  // the empty text
// The same recipe with the key 1f1e...00.
constexpr char kStoredWithAnotherKey[] = "UFFSU1RVVlfnuDSqds4bc3JZEXJKjwnGtinB/hymm9ruULZw78o/IVhZWltcXV5f";

constexpr char kRegistryKey[] = "SOFTWARE\\Brenvaldt\\Lumaro";

// Writes over the same ini file on each call and loads it into a new Settings, so no field carries
// over from an earlier load.
Settings LoadFrom(const std::string& ini)
{
    Write(PathOf("Lumaro.ini"), ini);
    Settings settings;
    settings.Load(PathOf("Lumaro.ini"));
    return settings;
}

}  // namespace

TEST(Settings, ReadEachKeyAndTakeDefaultsForWhatIsMissingOrOutOfRange)
{
    // Each key reads a value of its own, so that one read under another key's name shows.
    struct Row {
        const char* section;
        const char* key;
        // A pointer to the member lets one loop check all the rows against any Settings object.
        int Settings::*field;
        const char* inRange;
        int read;
        const char* outOfRange;
    };
    // Several of the texts out of range would show a number cut to 32 bits: 4294967296 would
    // become 0, 0x100000001 would become 1 and 0xFFFFFFFF would become -1. 2147483648 is one above
    // the largest int, and 0x10 shows that hexadecimal is read. Rows of one section must stay
    // together, because iniWith writes a header whenever the section changes, and a second header
    // of the same name would not count.
    const Row keys[] = {
        {"Cache", "MaxCacheNum", &Settings::maxCacheNum, "101", 101, "-5"},
        {"Cache", "MaxLoadCacheNum", &Settings::maxLoadCacheNum, "102", 102, "4294967296"},
        {"Cache", "MaxAgeLimit", &Settings::maxAgeLimit, "2147483647", 2147483647, "2147483648"},
        {"Cache", "DefaultMaxAge", &Settings::defaultMaxAge, "0", 0, "-1"},
        {"Cache", "NotFoundMaxAge", &Settings::notFoundMaxAge, "0x10", 16, "0x100000001"},
        {"Cache", "BadRequestMaxAge", &Settings::badRequestMaxAge, "106", 106, "0xFFFFFFFF"},
        {"Download", "WaitDownload", &Settings::waitDownload, "107", 107, "-2147483648"},
        {"Download", "WaitLowDownload", &Settings::waitLowDownload, "108", 108, "99999999999"},
        {"Download", "WaitNoItem", &Settings::waitNoItem, "109", 109, "-0x10"},
        {"Download", "WaitEtcDownload", &Settings::waitEtcDownload, "110", 110, "-5"},
        {"Download", "ReceiveTimeout", &Settings::receiveTimeout, "111", 111, "4294967296"},
        {"Download", "MaxTryCount", &Settings::maxTryCount, "112", 112, "2147483648"},
        {"Download", "OfflineModeThreshold", &Settings::offlineModeThreshold, "113", 113, "-1"},
        {"Download", "WaitOnlineCheck", &Settings::waitOnlineCheck, "114", 114, "0x100000001"},
        {"Download", "ForceOfflineMode", &Settings::forceOfflineMode, "1", 1, "0xFFFFFFFF"},
        {"Map", "ReloadInterval", &Settings::reloadInterval, "116", 116, "-2147483648"},
        {"Map", "MapStyleTtl", &Settings::mapStyleTtl, "117", 117, "99999999999"},
        {"Map", "MapStyleUrlNum", &Settings::mapStyleUrlNum, "2", 2, "-3"},
    };
    // With more lines at the head of a section, since only its first appearance counts.
    const auto iniWith = [&](const char* Row::*value, std::map<std::string, std::string> more = {}) {
        std::string ini;
        for (std::string section; const Row& key : keys) {
            if (section != key.section) {
                section = key.section;
                // more[section] gives an empty text for a section that has no extra lines.
                ini += "[" + section + "]\n" + more[section];
            }
            ini += key.key + "="s + key.*value + "\n";
        }
        return ini;
    };
    const Settings defaults;

    Settings settings = LoadFrom(
        iniWith(&Row::inRange, {{"Download", "OnlineCheckUrl=http://check\n"}, {"Map", "MapStyleUrl1=http://b\n"}}) +
        "[Proxy]\nType=0\nHost=ini\nUser=me\nPassword=plain\n");
    for (const auto& key : keys)
        EXPECT_EQ(settings.*key.field, key.read) << key.key;
    EXPECT_EQ(settings.onlineCheckUrl, L"http://check");
    // MapStyleUrlNum is 2 and only MapStyleUrl1 is written, so the entry at 0 is empty and the one
    // at 1 is filled.
    EXPECT_THAT(settings.mapStyleUrls, ElementsAre(L"", L"http://b"));
    const ProxySettings proxy = Proxy::GetInstance().GetSettings();
    EXPECT_EQ(std::tuple(proxy.type, proxy.host, proxy.port, proxy.user, proxy.password),
              std::tuple(ProxyType::Direct, "ini", 0u, "me", "plain"))
        << "a port that is missing is 0";

    // The object still holds the values from the first file, so this shows that a load resets the
    // fields instead of leaving them.
    settings.Load(PathOf("missing.ini"));
    for (const auto& key : keys)
        EXPECT_EQ(settings.*key.field, defaults.*key.field) << key.key;
    EXPECT_TRUE(settings.onlineCheckUrl.empty() && settings.mapStyleUrls.empty());

    settings = LoadFrom(iniWith(&Row::outOfRange));
    for (const auto& key : keys)
        EXPECT_EQ(settings.*key.field, defaults.*key.field) << key.key << '=' << key.outOfRange;
}

TEST(Settings, PreferTheRegistryValueByValue)
{
    SetEnvironmentVariableA("LUMARO_SECRET_KEY", kKey);
    RegistrySandbox machine(HKEY_LOCAL_MACHINE);
    // The sandbox hides the machine's own keys, and decrypting ProxyPassword needs the provider
    // entries below this one.
    machine.CopyTree("Software\\Microsoft\\Cryptography");
    const std::string ini = "[Proxy]\nType=0\nHost=ini\nPort=81\nUser=me\nPassword=plain\n";

    // The registry's 6 wins over the 0 in the ini file and is refused, without falling back to the
    // ini file's type.
    machine.SetNumber(kRegistryKey, "ProxyType", 6);
    LoadFrom(ini);
    EXPECT_THAT(TakeLog(), HasSubstr("Error [BRV::Map::Settings::Load] Proxy::SetProxy failed."));
    EXPECT_FALSE(Proxy::GetInstance().IsConfigured());

    machine.SetNumber(kRegistryKey, "ProxyType", 2);
    machine.SetText(kRegistryKey, "ProxyHost", "registry");
    machine.SetText(kRegistryKey, "ProxyPort", "82");
    machine.SetText(kRegistryKey, "ProxyUser", std::string(1000, 'x'));
    // The registry holds the password encrypted, while the ini file's Password is taken as it
    // stands.
    machine.SetText(kRegistryKey, "ProxyPassword", kStored);
    LoadFrom(ini);
    const ProxySettings proxy = Proxy::GetInstance().GetSettings();
    EXPECT_EQ(proxy.type, ProxyType::Named);
    EXPECT_EQ(proxy.host, "registry");
    EXPECT_EQ(proxy.port, 81u) << "a value of the wrong type is absent";
    EXPECT_EQ(proxy.user, "me") << "a value that is too long is absent";
    EXPECT_EQ(proxy.password, kPlain);
}

TEST(Settings, DecryptSecretsOnlyWithTheDeploymentsKey)
{
    constexpr char kNoKey[] = "LUMARO_SECRET_KEY is not 64 hexadecimal digits";
    constexpr char kWrongKey[] = "LUMARO_SECRET_KEY does not decrypt what is stored";
    // Each case is one load with BingKey as the secret. cause is the reason given in the warning,
    // and error is a part of the further error line; null means that no such line may appear. Of
    // the changed keys, substr(1) leaves 63 digits, "g" is not a hexadecimal digit, and "f" keeps
    // 64 valid digits but makes another key.
    const struct {
        std::string key, stored, expected;
        const char* cause = nullptr;  // of the warning, when the secret is unreadable
        const char* error = nullptr;
        bool withoutCryptography = false;
    } cases[] = {
        {kKey, kStored, kPlain},
        {kKey, kStoredEmpty, ""},
        {"", "", ""},
        {"", kStored, "", kNoKey},
        {std::string(kKey).substr(1), kStored, "", kNoKey},
        {std::string(kKey).replace(5, 1, "g"), kStored, "", kNoKey},
        {std::string(kKey).replace(5, 1, "f"), kStored, "", kWrongKey},
        {kKey, "not=base64", "", kWrongKey},
        {kKey, "@@not-base64@@", "", kWrongKey},
        {kKey, "QUJD", "", kWrongKey,
         "Error [BRV::Utilities::RegSettings::Decrypt] CryptoTool::Separate mixedData is small."},
        {kKey, "AAAAAAAAAAAAAAAAAAAAAA", "", kWrongKey},  // a vector and no cipher text
        {kKey, "MDEyMzQ1Njc4OWFiY2RlZg==", "", kWrongKey},
        // Without the providers' registry, the system has no provider to give.
        {kKey, kStored, "", "the system's cryptography failed",
         "Error [BRV::Utilities::RegSettings::Decrypt] CryptAcquireContext failed(0x80090019).", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key + ' ' + c.stored);
        SetEnvironmentVariableA("LUMARO_SECRET_KEY", c.key.c_str());
        // Lives for one round only, so the emptied registry does not reach the other cases.
        std::optional<RegistrySandbox> machine;
        if (c.withoutCryptography)
            machine.emplace(HKEY_LOCAL_MACHINE);
        EXPECT_EQ(LoadFrom("[Map]\nBingKey=" + c.stored).bingKey, Wide(c.expected));
        const std::string log = TakeLog();
        // Adds up two truth values: a readable secret allows no line, a cause one, and a cause
        // with an error two.
        EXPECT_EQ(std::ranges::count(log, '\n'), (c.cause != nullptr) + (c.error != nullptr)) << log;
        if (c.cause) {
            EXPECT_THAT(log, HasSubstr("Warning [BRV::Map::Settings::Load] "s + c.cause +
                                       ", so a secret counts as empty(BingKey)."));
        }
        if (c.error) {
            EXPECT_THAT(log, HasSubstr(c.error));
        }
    }
}

TEST(Settings, WarnOnceOfTheSecretsThatTheKeyDoesNotDecrypt)
{
    SetEnvironmentVariableA("LUMARO_SECRET_KEY", kKey);
    RegistrySandbox machine(HKEY_LOCAL_MACHINE);
    machine.CopyTree("Software\\Microsoft\\Cryptography");
    machine.SetText(kRegistryKey, "ProxyPassword", kStored);

    // Only this secret was made with the other key, so the password from the registry must still
    // decrypt and the warning must name BingKey alone.
    EXPECT_EQ(LoadFrom("[Map]\nBingKey=" + std::string(kStoredWithAnotherKey)).bingKey, L"");
    EXPECT_EQ(Proxy::GetInstance().GetSettings().password, kPlain);
    const std::string log = TakeLog();
    EXPECT_EQ(std::ranges::count(log, '\n'), 1) << log;
    EXPECT_THAT(log, HasSubstr("Warning [BRV::Map::Settings::Load] LUMARO_SECRET_KEY does not decrypt what is stored, "
                               "so a secret counts as empty(BingKey)."));
}

TEST(Settings, WarnOnceOfTheSecretsThatTheSystemsCryptographyFailedToRead)
{
    SetEnvironmentVariableA("LUMARO_SECRET_KEY", kKey);
    RegistrySandbox machine(HKEY_LOCAL_MACHINE);  // without the providers' registry
    machine.SetText(kRegistryKey, "ProxyPassword", kStored);

    EXPECT_EQ(LoadFrom("[Map]\nBingKey=" + std::string(kStored)).bingKey, L"");
    EXPECT_EQ(Proxy::GetInstance().GetSettings().password, "");
    const std::string log = TakeLog();
    // One error line for each of the two secrets, and one warning that names both: 2 + 1 = 3.
    EXPECT_EQ(std::ranges::count(log, '\n'), 3) << log;
    EXPECT_THAT(log,
                HasSubstr("Warning [BRV::Map::Settings::Load] the system's cryptography failed, so a secret counts "
                          "as empty(ProxyPassword, BingKey)."));
}
