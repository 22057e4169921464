// The machine-wide proxy values in the registry, and the decryption of stored secrets.
#pragma once

#include "foundation/Crypto.h"

#include <cstdint>
#include <optional>
#include <string>

namespace BRV::Utilities {

// A stored secret as the deployment's key reads it.
struct Secret {
    enum class State { NotStored, Unreadable, Read };
    // Why one that is stored cannot be read.
    enum class Cause { NoKey, KeyDoesNotDecrypt, CryptographyFailed };

    State state = State::NotStored;
    Cause cause = Cause::NoKey;  // of an unreadable one
    std::string text;            // of one that is read
};

struct RegSettings {
    // A value is present only when it has the right type and, if it is a string, fits in 1000 bytes.
    static std::optional<std::uint32_t> LoadProxyType();
    static std::optional<std::uint32_t> LoadProxyPort();
    static std::optional<std::string> LoadProxyHost();
    static std::optional<std::string> LoadProxyUser();
    static std::optional<std::string> LoadProxyPassword();  // still encrypted

    // The deployment's key from LUMARO_SECRET_KEY; empty unless that holds exactly 64 hexadecimal digits.
    static Bytes LoadSecretKey();

    // Never throws. What goes wrong inside is logged at Error.
    static Secret Decrypt(const std::string& stored, const Bytes& key);
};

}  // namespace BRV::Utilities
