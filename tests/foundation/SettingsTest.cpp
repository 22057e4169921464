#include "foundation/Settings.h"
#include "foundation/Proxy.h"
#include "foundation/RegSettings.h"
#include "support/Test.h"

using namespace BRV::Map;

namespace {

// Made with openssl, by the recipe in docs/deploying.md.
constexpr char kKey[] = "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";
constexpr char kStored[] = "oKGio6SlpqcyZzOnwYcIMDq2lAQ3ATGKX/SXQCfOnccp6y2gemokj7CxsrO0tba3";
constexpr char kPlain[] = "open sesame, please";

constexpr char kRegistryKey[] = "SOFTWARE\\Brenvaldt\\Lumaro";

Settings LoadFrom(const std::string& ini)
{
    Write(PathOf("Lumaro.ini"), ini);
    Settings settings;
    settings.Load(PathOf("Lumaro.ini"));
    return settings;
}

}  // namespace

TEST(Settings, TakeDefaultsForWhatIsMissingOrOutOfRange)
{
    Settings settings = LoadFrom("[Cache]\nMaxCacheNum=-5\nMaxAgeLimit=2147483648\nDefaultMaxAge=7\n"
                                 "MaxLoadCacheNum=4294967296\nNotFoundMaxAge=0x100000001\nBadRequestMaxAge=0x10\n"
                                 "[Download]\nWaitDownload=3\nWaitLowDownload=4\n"
                                 "[Map]\nMapStyleUrlNum=2\nMapStyleUrl1=http://b\n");
    EXPECT_EQ(settings.maxCacheNum, 50000);
    EXPECT_EQ(settings.maxAgeLimit, 2678400);
    EXPECT_EQ(settings.defaultMaxAge, 7);
    EXPECT_EQ(std::tuple(settings.maxLoadCacheNum, settings.notFoundMaxAge, settings.badRequestMaxAge),
              std::tuple(200, 60, 16));
    EXPECT_EQ(std::pair(settings.waitDownload, settings.waitLowDownload), std::pair(3, 4));
    EXPECT_THAT(settings.mapStyleUrls, ElementsAre(L"", L"http://b"));
    EXPECT_EQ(Proxy::GetInstance().GetSettings().port, 0u);

    settings.Load(PathOf("missing.ini"));
    EXPECT_EQ(settings.defaultMaxAge, 604800);
    EXPECT_TRUE(settings.mapStyleUrls.empty());
}

TEST(Settings, PreferTheRegistryValueByValue)
{
    SetEnvironmentVariableA("LUMARO_SECRET_KEY", kKey);
    RegistrySandbox machine(HKEY_LOCAL_MACHINE);
    machine.CopyTree("Software\\Microsoft\\Cryptography");
    const std::string ini = "[Proxy]\nType=0\nHost=ini\nPort=81\nUser=me\nPassword=plain\n";

    machine.SetNumber(kRegistryKey, "ProxyType", 6);
    LoadFrom(ini);
    EXPECT_THAT(TakeLog(), HasSubstr("Error [BRV::Map::Settings::Load] Proxy::SetProxy failed."));
    EXPECT_FALSE(Proxy::GetInstance().IsConfigured());

    machine.SetNumber(kRegistryKey, "ProxyType", 2);
    machine.SetText(kRegistryKey, "ProxyHost", "registry");
    machine.SetText(kRegistryKey, "ProxyPort", "82");
    machine.SetText(kRegistryKey, "ProxyUser", std::string(1000, 'x'));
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
    const struct {
        std::string key, stored, expected;
        bool warns = false;
    } cases[] = {
        {kKey, kStored, kPlain},
        {"", "", ""},
        {"", kStored, "", true},
        {std::string(kKey).substr(1), kStored, "", true},
        {std::string(kKey).replace(5, 1, "g"), kStored, "", true},
        {std::string(kKey).replace(5, 1, "f"), kStored, ""},
        {kKey, "not=base64", ""},
        {kKey, "AAAAAAAAAAAAAAAAAAAAAA", ""},
    };
    for (const auto& c : cases) {
        SetEnvironmentVariableA("LUMARO_SECRET_KEY", c.key.c_str());
        EXPECT_EQ(LoadFrom("[Map]\nBingKey=" + c.stored).bingKey, Wide(c.expected)) << c.key << ' ' << c.stored;
        const std::string log = TakeLog();
        EXPECT_EQ(std::ranges::count(log, '\n'), c.warns) << log;
        if (c.warns) {
            EXPECT_THAT(log,
                        testing::AllOf(HasSubstr("Warning"), HasSubstr("BingKey"), HasSubstr("LUMARO_SECRET_KEY")));
        }
    }

    EXPECT_EQ(LoadFrom("[Map]\nBingKey=AAAA").bingKey, L"");
    EXPECT_THAT(TakeLog(), HasSubstr("CryptoTool::Separate mixedData is small."));
}
