/*
 * Base64 text becomes bytes, Separate cuts the vector from both ends of them, and an Aes built
 * with that vector decrypts the middle. Unreadable input comes back as nullopt, while wrong sizes
 * and failures in setting up the key throw. Each Decrypt acquires its own provider and key handle
 * and frees both, so an Aes object holds no system handles between calls.
 */
#include "foundation/Crypto.h"

#include "foundation/Handles.h"
#include "foundation/StrUtl.h"

#include <cstring>
#include <stdexcept>

namespace BRV::Utilities {
namespace {

// By Aes::BitType.
constexpr struct {
    size_t keySize;
    ALG_ID algorithm;
} kAesVariants[] = {{16, CALG_AES_128}, {24, CALG_AES_192}, {32, CALG_AES_256}};

}  // namespace

std::optional<Bytes> CryptoTool::DecodeBase64(std::string text)
{
    // For empty text or text of '=' alone the search gives npos, and npos + 1 wraps to 0, so all
    // is erased.
    text.erase(text.find_last_not_of('=') + 1);
    if (text.find('=') != text.npos)
        return std::nullopt;
    if (text.empty())
        return Bytes();
    // Rounds up to whole groups of four: 6 characters get two '=' and become 8.
    text.resize((text.size() + 3) / 4 * 4, '=');

    Bytes bytes(text.size());
    auto size = static_cast<DWORD>(bytes.size());
    if (!CryptStringToBinaryA(text.c_str(), size, CRYPT_STRING_BASE64, bytes.data(), &size, nullptr, nullptr))
        return std::nullopt;
    bytes.resize(size);
    return bytes;
}

CryptoFailure::CryptoFailure(const char* call, DWORD code)
    : std::runtime_error(StrUtl::Format("%s failed(0x%08lX).", call, code))
{
}

CryptoTool::SeparatedData CryptoTool::Separate(const Bytes& mixedData, size_t ivSize)
{
    if (mixedData.size() < ivSize)
        throw std::invalid_argument("CryptoTool::Separate mixedData is small.");

    // With ivSize 16, 48 bytes split into 8 of vector, 32 of cipher and 8 of vector. Exactly 16
    // leave an empty cipher, which Decrypt refuses.
    const auto cipherBegin = mixedData.begin() + ivSize / 2;
    const auto cipherEnd = mixedData.end() - ivSize / 2;
    SeparatedData data{{mixedData.begin(), cipherBegin}, {cipherBegin, cipherEnd}};
    data.iv.insert(data.iv.end(), cipherEnd, mixedData.end());
    return data;
}

Aes::Aes(BitType bitType, Bytes key, Bytes iv) : key(std::move(key)), iv(std::move(iv))
{
    const auto index = static_cast<size_t>(bitType);
    if (index >= std::size(kAesVariants))
        throw std::invalid_argument("Aes::GetIvSize bitType is invalid.");
    // The parameters have been moved from, so the members are checked. This also keeps the copy in
    // GetKey within its 32 bytes.
    if (this->key.size() != kAesVariants[index].keySize)
        throw std::invalid_argument("Aes::GetIvSize key size is invalid.");
    if (this->iv.size() != kIvSize)
        throw std::invalid_argument("Aes::GetIvSize iv size is invalid.");
    algorithm = kAesVariants[index].algorithm;
}

std::optional<Bytes> Aes::Decrypt(Bytes cipher) const
{
    // Even an empty text is padded out to a block.
    if (cipher.empty())
        return std::nullopt;

    const HCRYPTPROV provider = AcquireProvider();
    const ScopeExit releaseProvider([&] { CryptReleaseContext(provider, 0); });
    const HCRYPTKEY handle = GetKey(provider);
    // Declared after the provider's guard, so it runs first: the key goes before its provider.
    const ScopeExit destroyKey([&] { CryptDestroyKey(handle); });

    const auto set = [&](DWORD parameter, const void* value, const char* call) {
        if (!CryptSetKeyParam(handle, parameter, static_cast<const BYTE*>(value), 0))
            throw CryptoFailure(call);
    };
    const DWORD padding = PKCS5_PADDING, mode = CRYPT_MODE_CBC;
    set(KP_PADDING, &padding, "CryptSetKeyParam(KP_PADDING)");
    set(KP_IV, iv.data(), "CryptSetKeyParam(KP_IV)");
    set(KP_MODE, &mode, "CryptSetKeyParam(KP_MODE)");
    // Decryption works in place; size goes in as the cipher's length and comes out as the text's,
    // without padding.
    auto size = static_cast<DWORD>(cipher.size());
    if (!CryptDecrypt(handle, 0, TRUE, 0, cipher.data(), &size))
        return std::nullopt;
    cipher.resize(size);
    return cipher;
}

HCRYPTPROV Aes::AcquireProvider()
{
    HCRYPTPROV provider = 0;
    if (!CryptAcquireContextA(&provider, nullptr, "Microsoft Enhanced RSA and AES Cryptographic Provider", PROV_RSA_AES,
                              CRYPT_VERIFYCONTEXT))
        throw CryptoFailure("CryptAcquireContext");
    return provider;
}

HCRYPTKEY Aes::GetKey(HCRYPTPROV provider) const
{
    struct {
        BLOBHEADER header;
        DWORD keySize;
        BYTE key[32];
    } blob = {{PLAINTEXTKEYBLOB, CUR_BLOB_VERSION, 0, algorithm}, static_cast<DWORD>(key.size()), {}};
    std::memcpy(blob.key, key.data(), key.size());

    HCRYPTKEY handle = 0;
    // Leaves out the unused tail of the key array: for AES-128, 8 + 4 + 16 = 28 bytes of the 44.
    const DWORD blobSize = sizeof blob - sizeof blob.key + blob.keySize;
    if (!CryptImportKey(provider, reinterpret_cast<const BYTE*>(&blob), blobSize, 0, 0, &handle))
        throw CryptoFailure("CryptImportKey");
    return handle;
}

}  // namespace BRV::Utilities
