#include "engine/net/crypto/aes_cipher.h"

#include <gtest/gtest.h>

#include "engine/core/errors.h"

namespace {

using Engine::AesCipher;
using Engine::Bytes;

Bytes Key(std::uint8_t seed) {
    Bytes k(32);
    for (std::size_t i = 0; i < k.size(); ++i) k[i] = static_cast<std::uint8_t>(seed + i * 7);
    return k;
}

Bytes Hex(std::string_view hex) {
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(
            static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

Bytes Text(std::size_t n) {
    Bytes t(n);
    for (std::size_t i = 0; i < n; ++i) t[i] = static_cast<std::uint8_t>(i * 31 + 5);
    return t;
}

TEST(AesCipher, RoundTripsTextsOfEveryShape) {
    const Bytes key = Key(1);
    for (std::size_t n : {std::size_t(0), std::size_t(1), std::size_t(15), std::size_t(16),
                          std::size_t(17), std::size_t(1) << 20}) {
        SCOPED_TRACE(n);
        const Bytes plain = Text(n);
        const Bytes sealed = AesCipher::Encrypt(key, plain);
        // Vector, then whole blocks with at least one byte of padding.
        EXPECT_EQ(sealed.size(), 16 + (n / 16 + 1) * 16);
        Bytes back;
        ASSERT_TRUE(AesCipher::TryDecrypt(key, sealed, back));
        EXPECT_EQ(back, plain);
    }
}

TEST(AesCipher, SameTextTwiceDiffersAndBothDecipher) {
    const Bytes key = Key(2);
    const std::string a = AesCipher::EncryptToBase64(key, "the same text");
    const std::string b = AesCipher::EncryptToBase64(key, "the same text");
    EXPECT_NE(a, b);
    EXPECT_NE(a.substr(0, 22), b.substr(0, 22));  // the vectors differ
    for (const auto& sealed : {a, b}) {
        std::string back;
        ASSERT_TRUE(AesCipher::TryDecryptBase64(key, sealed, back));
        EXPECT_EQ(back, "the same text");
    }
}

TEST(AesCipher, MatchesTheStandardKnownAnswer) {
    // NIST SP 800-38A F.2.5, first block (CBC-AES256), then PKCS#7's full padding block.
    const Bytes key = Hex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    const Bytes iv = Hex("000102030405060708090a0b0c0d0e0f");
    const Bytes plain = Hex("6bc1bee22e409f96e93d7e117393172a");
    const Bytes sealed = AesCipher::EncryptWithIv(key, iv, plain);
    ASSERT_EQ(sealed.size(), 48u);
    EXPECT_EQ(Engine::HexString(sealed.data() + 16, 16), "f58c4c04d6e5f1ba779eabfb5f7bfbd6");
    EXPECT_EQ(Bytes(sealed.begin(), sealed.begin() + 16), iv);
}

TEST(AesCipher, DamageAndWrongKeysFailCleanly) {
    const Bytes key = Key(3);
    const Bytes iv(16, 0x42);
    for (std::size_t n : {std::size_t(0), std::size_t(1), std::size_t(16), std::size_t(100)}) {
        SCOPED_TRACE(n);
        const Bytes sealed = AesCipher::EncryptWithIv(key, iv, Text(n));
        // The byte that lands on the last padding byte: every flip of it breaks the padding.
        Bytes flipped = sealed;
        flipped[flipped.size() - 17] ^= 0xFF;
        Bytes out = {9, 9};
        std::string error;
        EXPECT_FALSE(AesCipher::TryDecrypt(key, flipped, out, &error));
        EXPECT_EQ(out, (Bytes{9, 9}));
        EXPECT_FALSE(error.empty());
        // A wrong key, with the vector fixed, so the outcome does not vary from run to run.
        EXPECT_FALSE(AesCipher::TryDecrypt(Key(4), sealed, out));
        // Cut short, not whole blocks, or empty.
        EXPECT_FALSE(AesCipher::TryDecrypt(key, Bytes(sealed.begin(), sealed.end() - 1), out));
        EXPECT_FALSE(AesCipher::TryDecrypt(key, Bytes(sealed.begin(), sealed.begin() + 16), out));
        EXPECT_FALSE(AesCipher::TryDecrypt(key, Bytes(), out));
    }
    std::string text;
    EXPECT_FALSE(AesCipher::TryDecryptBase64(key, "not base64!", text));
}

TEST(AesCipher, RefusesKeysAndVectorsOfTheWrongSize) {
    Bytes out;
    EXPECT_THROW(AesCipher::Encrypt(Bytes(16), Text(4)), Engine::ArgumentException);
    EXPECT_THROW(AesCipher::TryDecrypt(Bytes(31), Bytes(32), out), Engine::ArgumentException);
    EXPECT_THROW(AesCipher::EncryptWithIv(Key(1), Bytes(8), Text(4)), Engine::ArgumentException);
}

}  // namespace
