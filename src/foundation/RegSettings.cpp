/*
 * Reads single proxy values from one registry key and turns stored secrets back into text. Each
 * load opens the registry key afresh and gives nothing when the value cannot be had as wanted. A
 * stored secret is Base64 text holding an initialisation vector followed by AES-256 cipher text.
 * Its decryption reports failure as a state with a cause, so callers need no exception handling.
 */
#include "foundation/RegSettings.h"

#include "foundation/Handles.h"
#include "foundation/Log.h"

#include <algorithm>
#include <charconv>

namespace BRV::Utilities {
namespace {

using RegistryKey = Unique<HKEY, RegCloseKey>;

constexpr size_t kKeySize = 32;

// A value larger than `size` makes the query fail, so a long string is refused and not cut short.
// The type is compared only after the call, so `data` may have been written even when the result
// is false.
bool Query(const char* name, DWORD wantedType, void* data, DWORD size)
{
    RegistryKey key;
    RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Brenvaldt\\Lumaro", 0, KEY_READ, Out(key));
    DWORD type = REG_NONE;
    return key && RegQueryValueExA(key.get(), name, nullptr, &type, static_cast<BYTE*>(data), &size) == ERROR_SUCCESS &&
           type == wantedType;
}

std::optional<std::uint32_t> LoadNumber(const char* name)
{
    std::uint32_t value = 0;
    return Query(name, REG_DWORD, &value, sizeof value) ? std::optional(value) : std::nullopt;
}

std::optional<std::string> LoadText(const char* name)
{
    constexpr DWORD kMaxSize = 1000;
    char text[kMaxSize + 1] = {};  // the registry does not promise a terminator
    return Query(name, REG_SZ, text, kMaxSize) ? std::optional<std::string>(text) : std::nullopt;
}

}  // namespace

std::optional<std::uint32_t> RegSettings::LoadProxyType()
{
    return LoadNumber("ProxyType");
}

std::optional<std::uint32_t> RegSettings::LoadProxyPort()
{
    return LoadNumber("ProxyPort");
}

std::optional<std::string> RegSettings::LoadProxyHost()
{
    return LoadText("ProxyHost");
}

std::optional<std::string> RegSettings::LoadProxyUser()
{
    return LoadText("ProxyUser");
}

std::optional<std::string> RegSettings::LoadProxyPassword()
{
    return LoadText("ProxyPassword");
}

Bytes RegSettings::LoadSecretKey()
{
    char digits[2 * kKeySize + 1];
    // Success returns the length without the terminator. A value that is too long returns the size
    // it needs, terminator included, so 65 digits give 66 and fail the test, as does the 0 of an
    // unset variable.
    if (GetEnvironmentVariableA("LUMARO_SECRET_KEY", digits, sizeof digits) != 2 * kKeySize)
        return {};

    Bytes key(kKeySize);
    for (size_t i = 0; i < kKeySize; ++i) {
        const char* const pair = digits + 2 * i;
        // Parsing stops at the first character that is not a hexadecimal digit, so a pair such as
        // 4G ends one short and the whole key is rejected.
        if (std::from_chars(pair, pair + 2, key[i], 16).ptr != pair + 2)
            return {};
    }
    return key;
}

Secret RegSettings::Decrypt(const std::string& stored, const Bytes& key)
{
    if (stored.empty())
        return {};
    const auto unreadable = [](Secret::Cause cause) { return Secret{Secret::State::Unreadable, cause, ""}; };
    // Without a key, malformed stored text is put down to NoKey as well. Only a CryptoFailure
    // overrides this choice.
    const auto cause = key.empty() ? Secret::Cause::NoKey : Secret::Cause::KeyDoesNotDecrypt;
    try {
        const auto mixed = CryptoTool::DecodeBase64(stored);
        if (!mixed)
            return unreadable(cause);
        auto [iv, cipher] = CryptoTool::Separate(*mixed, Aes::kIvSize);
        if (key.empty())
            return unreadable(cause);
        const auto plain = Aes(Aes::BitType::Bits256, key, iv).Decrypt(cipher);
        if (!plain)
            return unreadable(cause);
        // The text ends at the first zero byte of the plain data, or at its end when there is
        // none.
        return {Secret::State::Read, {}, std::string(plain->begin(), std::ranges::find(*plain, 0))};
    } catch (const std::exception& error) {
        Log::WriteError("BRV::Utilities::RegSettings::Decrypt", error.what());
        return unreadable(dynamic_cast<const CryptoFailure*>(&error) ? Secret::Cause::CryptographyFailed : cause);
    }
}

}  // namespace BRV::Utilities
