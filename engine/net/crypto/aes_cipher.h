#pragma once
// AES-256 in CBC mode with PKCS#7 padding, on OpenSSL's EVP. Every
// encipherment draws a fresh random 16-byte initialisation vector and puts
// it, in the clear, before the ciphertext, so the same text enciphered twice
// never looks the same. Deciphering a damaged text or with the wrong key is
// a reported failure, never garbage.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/encoding.h"

namespace Engine {

class AesCipher {
  public:
    static constexpr std::size_t kKeySize = 32;
    static constexpr std::size_t kBlockSize = 16;

    AesCipher() = delete;

    // Returns vector + ciphertext. A key of another size raises
    // ArgumentException naming "key".
    static Bytes Encrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> plain);
    // With a given vector, for known-answer checks; a vector of another size
    // raises ArgumentException naming "iv".
    static Bytes EncryptWithIv(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                               std::span<const std::uint8_t> plain);
    // CBC carries no authentication tag: a wrong key or a changed byte is
    // caught by the padding check, which a damaged text passes by chance
    // about once in 256 tries, and a change before the last block garbles
    // only its own blocks. The stored format (vector + ciphertext) is kept
    // as it is, so this is as strong as that format allows.
    //
    // False, with the reason in error and out untouched, for a text shorter
    // than a vector and one block, a length that is not whole blocks, or
    // padding that does not check out (a wrong key or a changed byte).
    static bool TryDecrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data,
                           Bytes& out, std::string* error = nullptr);

    // Text forms: Base64 of vector + ciphertext over the UTF-8 bytes.
    static std::string EncryptToBase64(std::span<const std::uint8_t> key, std::string_view plain);
    static bool TryDecryptBase64(std::span<const std::uint8_t> key, std::string_view base64,
                                 std::string& out, std::string* error = nullptr);

    // Cryptographically strong random bytes (RAND_bytes); throws
    // InvalidOperationException when the generator cannot give them.
    static void RandomBytes(std::span<std::uint8_t> out);
};

}  // namespace Engine
