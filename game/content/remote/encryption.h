#pragma once
// The cipher of the download caches: AES-256-CBC with PKCS#7 padding under
// the cache key setting, a fresh random vector per text, stored as Base64
// of vector + ciphertext. The key is a secret: no message shows it.

#include <string>
#include <string_view>

#include "engine/core/encoding.h"

namespace Charadix {

class Encryption {
  public:
    Encryption() = delete;

    // The cache key setting (32 ASCII letters and digits) and its UTF-8
    // bytes, the AES-256 key.
    static const std::string& KEY();
    static Engine::Bytes KEY_BYTES();

    // Base64 of a fresh vector and the ciphertext of the UTF-8 text. Empty
    // text raises ArgumentNullException naming "plainText".
    static std::string Encrypt(std::string_view plainText);
    // The text back. Empty text raises ArgumentNullException naming
    // "cipherText"; text that is not Base64, too short, or does not decipher
    // under the key (wrong key, damaged bytes, bad padding) raises
    // FormatException. A byte-order mark at the start of the plain bytes
    // selects its encoding and is dropped.
    static std::string Decrypt(std::string_view cipherText);
};

}  // namespace Charadix
