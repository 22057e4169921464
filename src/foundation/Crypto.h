// What it takes to read a stored secret: Base64, the layout of its initialisation vector, and AES through CryptoAPI.
#pragma once

#include "foundation/Win32.h"

#include <wincrypt.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace BRV::Utilities {

using Bytes = std::vector<BYTE>;

struct CryptoTool {
    struct SeparatedData {
        Bytes iv;
        Bytes cipher;
    };

    // Missing padding is tolerated.
    static std::optional<Bytes> DecodeBase64(std::string text);

    // The vector is stored in two halves, before and behind the cipher text.
    static SeparatedData Separate(const Bytes& mixedData, size_t ivSize);
};

// A call of the system's cryptography that failed. Its text names the call and its error code.
class CryptoFailure : public std::runtime_error {
public:
    explicit CryptoFailure(const char* call, DWORD code = GetLastError());
};

// CBC mode with PKCS#5 padding.
class Aes {
public:
    enum class BitType { Bits128, Bits192, Bits256 };

    static constexpr size_t kIvSize = 16;

    Aes(BitType bitType, Bytes key, Bytes iv);

    // None when the key does not decrypt the cipher text. Throws CryptoFailure when the system's cryptography fails.
    std::optional<Bytes> Decrypt(Bytes cipher) const;

private:
    static HCRYPTPROV AcquireProvider();
    HCRYPTKEY GetKey(HCRYPTPROV provider) const;

    ALG_ID algorithm;
    Bytes key;
    Bytes iv;
};

}  // namespace BRV::Utilities
