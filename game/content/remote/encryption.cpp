#include "game/content/remote/encryption.h"

#include "engine/core/errors.h"
#include "engine/net/crypto/aes_cipher.h"
#include "game/content/settings/content_settings.h"

namespace Charadix {

namespace {

// The plain bytes as UTF-8 text: a UTF-8 mark is dropped, a UTF-16 mark
// turns the rest from that encoding.
std::string TextFromBytes(const Engine::Bytes& bytes) {
    const std::size_t n = bytes.size();
    if (n >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
        return std::string(bytes.begin() + 3, bytes.end());
    if (n >= 2 &&
        ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF))) {
        const bool little = bytes[0] == 0xFF;
        std::u16string units;
        units.reserve((n - 2) / 2);
        for (std::size_t i = 2; i + 1 < n; i += 2) {
            const auto a = static_cast<char16_t>(bytes[i]), b = static_cast<char16_t>(bytes[i + 1]);
            units.push_back(little ? static_cast<char16_t>(a | (b << 8))
                                   : static_cast<char16_t>((a << 8) | b));
        }
        return Engine::Utf16ToUtf8(units);
    }
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

const std::string& Encryption::KEY() {
    return ContentSettings::Current().cacheKey;
}

Engine::Bytes Encryption::KEY_BYTES() {
    const std::string& key = KEY();
    return Engine::Bytes(key.begin(), key.end());
}

std::string Encryption::Encrypt(std::string_view plainText) {
    if (plainText.empty()) throw Engine::ArgumentNullException("plainText");
    return Engine::AesCipher::EncryptToBase64(KEY_BYTES(), plainText);
}

std::string Encryption::Decrypt(std::string_view cipherText) {
    if (cipherText.empty()) throw Engine::ArgumentNullException("cipherText");
    Engine::Bytes data;
    if (!Engine::TryBase64Decode(cipherText, data))
        throw Engine::FormatException("The cached text is not Base64.");
    Engine::Bytes plain;
    std::string why;
    if (!Engine::AesCipher::TryDecrypt(KEY_BYTES(), data, plain, &why))
        throw Engine::FormatException("The cached text could not be deciphered: " + why);
    return TextFromBytes(plain);
}

}  // namespace Charadix
