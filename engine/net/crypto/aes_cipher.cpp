#include "engine/net/crypto/aes_cipher.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <memory>

#include "engine/core/errors.h"

namespace Engine {

namespace {

struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

void CheckKey(std::span<const std::uint8_t> key) {
    if (key.size() != AesCipher::kKeySize)
        throw ArgumentException("The key must be 32 bytes long.", "key");
}

bool Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}

}  // namespace

void AesCipher::RandomBytes(std::span<std::uint8_t> out) {
    if (out.empty()) return;
    if (RAND_bytes(out.data(), static_cast<int>(out.size())) != 1)
        throw InvalidOperationException("The random number generator failed.");
}

Bytes AesCipher::Encrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> plain) {
    std::uint8_t iv[kBlockSize];
    RandomBytes(iv);
    return EncryptWithIv(key, iv, plain);
}

Bytes AesCipher::EncryptWithIv(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                               std::span<const std::uint8_t> plain) {
    CheckKey(key);
    if (iv.size() != kBlockSize)
        throw ArgumentException("The initialisation vector must be 16 bytes long.", "iv");
    Bytes out(kBlockSize + plain.size() + kBlockSize);
    std::copy(iv.begin(), iv.end(), out.begin());
    Ctx ctx(EVP_CIPHER_CTX_new());
    int written = 0, last = 0;
    if (!ctx ||
        EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), out.data()) != 1 ||
        EVP_EncryptUpdate(ctx.get(), out.data() + kBlockSize, &written, plain.data(),
                          static_cast<int>(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), out.data() + kBlockSize + written, &last) != 1)
        throw InvalidOperationException("The cipher failed.");
    out.resize(kBlockSize + static_cast<std::size_t>(written) + static_cast<std::size_t>(last));
    return out;
}

bool AesCipher::TryDecrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data,
                           Bytes& out, std::string* error) {
    CheckKey(key);
    if (data.size() < 2 * kBlockSize) return Fail(error, "The enciphered text is too short.");
    if (data.size() % kBlockSize != 0)
        return Fail(error, "The enciphered text is not a whole number of blocks.");
    const std::span<const std::uint8_t> body = data.subspan(kBlockSize);
    Bytes plain(body.size() + kBlockSize);
    Ctx ctx(EVP_CIPHER_CTX_new());
    int written = 0, last = 0;
    if (!ctx ||
        EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), data.data()) != 1 ||
        EVP_DecryptUpdate(ctx.get(), plain.data(), &written, body.data(),
                          static_cast<int>(body.size())) != 1)
        return Fail(error, "The cipher failed.");
    if (EVP_DecryptFinal_ex(ctx.get(), plain.data() + written, &last) != 1)
        return Fail(error, "Padding is invalid and cannot be removed.");
    plain.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(last));
    out = std::move(plain);
    return true;
}

std::string AesCipher::EncryptToBase64(std::span<const std::uint8_t> key, std::string_view plain) {
    return Base64Encode(
        Encrypt(key, std::span(reinterpret_cast<const std::uint8_t*>(plain.data()), plain.size())));
}

bool AesCipher::TryDecryptBase64(std::span<const std::uint8_t> key, std::string_view base64,
                                 std::string& out, std::string* error) {
    Bytes data;
    if (!TryBase64Decode(base64, data)) return Fail(error, "The enciphered text is not Base64.");
    Bytes plain;
    if (!TryDecrypt(key, data, plain, error)) return false;
    out.assign(plain.begin(), plain.end());
    return true;
}

}  // namespace Engine
