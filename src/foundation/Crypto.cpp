#include "foundation/Crypto.h"

#include "foundation/Handles.h"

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
    text.erase(text.find_last_not_of('=') + 1);
    if (text.find('=') != text.npos)
        return std::nullopt;
    if (text.empty())
        return Bytes();
    text.resize((text.size() + 3) / 4 * 4, '=');

    Bytes bytes(text.size());
    auto size = static_cast<DWORD>(bytes.size());
    if (!CryptStringToBinaryA(text.c_str(), size, CRYPT_STRING_BASE64, bytes.data(), &size, nullptr, nullptr))
        return std::nullopt;
    bytes.resize(size);
    return bytes;
}

CryptoTool::SeparatedData CryptoTool::Separate(const Bytes& mixedData, size_t ivSize)
{
    if (mixedData.size() < ivSize)
        throw std::invalid_argument("CryptoTool::Separate mixedData is small.");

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
    if (this->key.size() != kAesVariants[index].keySize)
        throw std::invalid_argument("Aes::GetIvSize key size is invalid.");
    if (this->iv.size() != kIvSize)
        throw std::invalid_argument("Aes::GetIvSize iv size is invalid.");
    algorithm = kAesVariants[index].algorithm;
}

std::optional<Bytes> Aes::Decrypt(Bytes cipher) const
{
    if (cipher.empty())
        return cipher;

    const HCRYPTPROV provider = AcquireProvider();
    if (!provider)
        return std::nullopt;
    const ScopeExit releaseProvider([&] { CryptReleaseContext(provider, 0); });

    const HCRYPTKEY handle = GetKey(provider);
    if (!handle)
        return std::nullopt;
    const ScopeExit destroyKey([&] { CryptDestroyKey(handle); });

    const auto setNumber = [&](DWORD parameter, DWORD value) {
        return CryptSetKeyParam(handle, parameter, reinterpret_cast<const BYTE*>(&value), 0);
    };
    auto size = static_cast<DWORD>(cipher.size());
    if (!setNumber(KP_PADDING, PKCS5_PADDING) || !CryptSetKeyParam(handle, KP_IV, iv.data(), 0) ||
        !setNumber(KP_MODE, CRYPT_MODE_CBC) || !CryptDecrypt(handle, 0, TRUE, 0, cipher.data(), &size))
        return std::nullopt;
    cipher.resize(size);
    return cipher;
}

HCRYPTPROV Aes::AcquireProvider()
{
    HCRYPTPROV provider = 0;
    return CryptAcquireContextA(&provider, nullptr, "Microsoft Enhanced RSA and AES Cryptographic Provider",
                                PROV_RSA_AES, CRYPT_VERIFYCONTEXT)
               ? provider
               : 0;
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
    const DWORD blobSize = sizeof blob - sizeof blob.key + blob.keySize;
    return CryptImportKey(provider, reinterpret_cast<const BYTE*>(&blob), blobSize, 0, 0, &handle) ? handle : 0;
}

}  // namespace BRV::Utilities
