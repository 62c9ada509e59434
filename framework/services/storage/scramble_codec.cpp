#include "framework/services/storage/scramble_codec.h"

#include "engine/core/encoding.h"
#include "engine/core/errors.h"
#include "framework/foundation/maths/math_utils_bits.h"

namespace Tavrix {

using MathUtils::ROL;
using MathUtils::ROR;

namespace {

// The rotation entries of byte i, table[i mod L] and table[(i + 1) mod L],
// as two positions that wrap at the table's end.
class TableWalk {
  public:
    explicit TableWalk(const std::vector<std::uint8_t>& table)
        : table_(table), next_(table.size() > 1 ? 1 : 0) {}
    int Current() const { return table_[current_]; }
    int Next() const { return table_[next_]; }
    void Advance() {
        current_ = next_;
        if (++next_ == table_.size()) next_ = 0;
    }

  private:
    const std::vector<std::uint8_t>& table_;
    std::size_t current_ = 0;
    std::size_t next_;
};

bool IsAscii(const Engine::Bytes& bytes) {
    for (std::uint8_t b : bytes)
        if (b >= 0x80) return false;
    return true;
}

}  // namespace

ScrambleCodec::ScrambleCodec(std::span<const std::uint8_t> entropy)
    : hdata_(entropy.begin(), entropy.end()) {}

std::string ScrambleCodec::Encode(std::string_view value, std::uint8_t ha, std::uint8_t hb) {
    if (value.empty()) return std::string(value);
    random_.SetSeed(ha, hb);
    Engine::Bytes bytes = Engine::ToBytes(value);
    TableWalk table(hdata_);
    for (std::uint8_t& byte : bytes) {
        const std::uint8_t a = random_.GetNext();
        const std::uint8_t b = random_.GetNext();
        const std::uint8_t x = ROR(byte, table.Current());
        const std::uint8_t y = ROR(static_cast<std::uint8_t>(a ^ x), table.Next());
        byte = static_cast<std::uint8_t>(b ^ y);
        table.Advance();
    }
    return Engine::Base64Encode(bytes);
}

bool ScrambleCodec::TryDecode(std::string_view value, std::uint8_t ha, std::uint8_t hb,
                              std::string& out) {
    if (value.empty()) {
        out.clear();
        return true;
    }
    Engine::Bytes bytes;
    if (!Engine::TryBase64Decode(value, bytes)) return false;
    random_.SetSeed(ha, hb);
    TableWalk table(hdata_);
    for (std::uint8_t& byte : bytes) {
        const std::uint8_t a = random_.GetNext();
        const std::uint8_t b = random_.GetNext();
        const std::uint8_t y = static_cast<std::uint8_t>(b ^ byte);
        const std::uint8_t x = ROL(y, table.Next());
        byte = ROL(static_cast<std::uint8_t>(a ^ x), table.Current());
        table.Advance();
    }
    out = Engine::FromBytes(bytes);
    // Text scrambled with another secret or table decodes to arbitrary
    // bytes; only valid UTF-8 leaves this store.
    if (!IsAscii(bytes)) out = Engine::Utf32ToUtf8(Engine::Utf8ToUtf32(out));
    return true;
}

std::string ScrambleCodec::Decode(std::string_view value, std::uint8_t ha, std::uint8_t hb) {
    std::string out;
    if (!TryDecode(value, ha, hb, out))
        throw Engine::FormatException(
            "The input is not a valid Base-64 string as it contains a non-base 64 character, more "
            "than two padding "
            "characters, or an illegal character among the padding characters.");
    return out;
}

}  // namespace Tavrix
