// The preferences file format: encoding, decoding, checks.
#include "engine/services/PrefsFormat.h"

#include <array>
#include <bit>
#include <cstring>

namespace dc {
namespace {

// Converts a preference map to one checksummed byte string and back. EncodePrefs builds the
// entries first, because the header carries their byte length, and appends the CRC last.
// DecodePrefs checks size, magic, version, length and checksum before it reads an entry, and stops
// at the first problem. The Put functions and Reader mirror each other, so a change to the layout
// on one side needs the same change on the other.
constexpr char kMagic[8] = {'D', 'C', 'P', 'R', 'E', 'F', 'S', '\0'};
// Magic, version, entry count and payload length make 24 bytes; with the CRC, a file without
// entries is 28 bytes long.
constexpr std::size_t kHeaderBytes = 8 + 4 + 4 + 8;
constexpr std::size_t kCrcBytes = 4;

constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    // Works through the eight bits of one index, lowest first, so that Crc32 needs a single lookup
    // per byte.
    for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}
constexpr auto kCrcTable = MakeCrcTable();

void PutU8(std::string& out, std::uint8_t v) { out.push_back(static_cast<char>(v)); }
void PutU32(std::string& out, std::uint32_t v) {
  // Shifting fixes the byte order whatever the host uses: 0x01020304 is written as 04 03 02 01.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFFu));
}
void PutU64(std::string& out, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFFu));
}
void PutBytes(std::string& out, std::string_view bytes) {
  PutU64(out, bytes.size());
  out.append(bytes);
}

// Bounds-checked reader over the payload: every read fails once the data runs out.
class Reader {
 public:
  explicit Reader(std::string_view data) : data_(data) {}
  bool U8(std::uint8_t& v) {
    if (data_.size() - pos_ < 1) return false;
    v = static_cast<std::uint8_t>(data_[pos_++]);
    return true;
  }
  bool U32(std::uint32_t& v) {
    // pos_ never moves past the end, so the subtraction cannot wrap below zero.
    if (data_.size() - pos_ < 4) return false;
    v = 0;
    for (int i = 0; i < 4; ++i)
      v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(data_[pos_ + i])) << (8 * i);
    pos_ += 4;
    return true;
  }
  bool U64(std::uint64_t& v) {
    if (data_.size() - pos_ < 8) return false;
    v = 0;
    for (int i = 0; i < 8; ++i)
      v |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(data_[pos_ + i])) << (8 * i);
    pos_ += 8;
    return true;
  }
  bool Bytes(std::string& out) {
    std::uint64_t size = 0;
    // Comparing the size with what is left, instead of adding it to pos_, keeps a huge stored
    // length from overflowing, and it is refused before anything is allocated.
    if (!U64(size) || size > data_.size() - pos_) return false;
    out.assign(data_.substr(pos_, size));
    pos_ += size;
    return true;
  }
  bool AtEnd() const { return pos_ == data_.size(); }

 private:
  std::string_view data_;
  std::size_t pos_ = 0;
};

PrefsDecodeResult Fail(std::string error) {
  PrefsDecodeResult result;
  result.error = std::move(error);
  return result;
}

}  // namespace

std::uint32_t Crc32(std::string_view bytes, std::uint32_t crc) {
  // The inversions at the end of one call and the start of the next cancel out, so Crc32(b,
  // Crc32(a)) equals the CRC of a followed by b.
  crc = ~crc;
  for (char ch : bytes) crc = kCrcTable[(crc ^ static_cast<std::uint8_t>(ch)) & 0xFFu] ^ (crc >> 8);
  return ~crc;
}

std::string EncodePrefs(const PrefMap& values) {
  std::string payload;
  // The map iterates in key order, so maps with the same contents give identical bytes.
  for (const auto& [key, value] : values) {
    PutU8(payload, static_cast<std::uint8_t>(TypeOf(value)));
    PutBytes(payload, key);
    switch (TypeOf(value)) {
      case PrefType::Int:
        // The cast keeps the bit pattern, so -1 is stored as FF FF FF FF and decoding casts it
        // back.
        PutU32(payload, static_cast<std::uint32_t>(std::get<0>(value)));
        break;
      case PrefType::Float:
        PutU32(payload, std::bit_cast<std::uint32_t>(std::get<1>(value)));
        break;
      case PrefType::String:
        PutBytes(payload, std::get<2>(value));
        break;
    }
  }
  std::string out;
  out.reserve(kHeaderBytes + payload.size() + kCrcBytes);
  out.append(kMagic, sizeof kMagic);
  PutU32(out, kPrefsFormatVersion);
  PutU32(out, static_cast<std::uint32_t>(values.size()));
  PutU64(out, payload.size());
  out.append(payload);
  // The argument is computed before PutU32 appends anything, so the CRC covers the header and
  // payload but not itself.
  PutU32(out, Crc32(out));
  return out;
}

PrefsDecodeResult DecodePrefs(std::string_view bytes) {
  if (bytes.size() < kHeaderBytes + kCrcBytes) {
    return Fail("truncated: " + std::to_string(bytes.size()) + " bytes");
  }
  if (std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) return Fail("not a preferences file");
  Reader header(bytes.substr(sizeof kMagic, kHeaderBytes - sizeof kMagic));
  std::uint32_t version = 0;
  std::uint32_t count = 0;
  std::uint64_t payloadBytes = 0;
  // The size check above guarantees these 16 bytes, so the three reads cannot fail and their
  // results are not tested.
  header.U32(version);
  header.U32(count);
  header.U64(payloadBytes);
  if (version != kPrefsFormatVersion) {
    return Fail("unsupported format version " + std::to_string(version));
  }
  // At least 28 bytes are present here, so the subtraction cannot wrap.
  if (payloadBytes != bytes.size() - kHeaderBytes - kCrcBytes) {
    return Fail("truncated or padded: payload of " + std::to_string(payloadBytes) +
                " bytes expected, file has " + std::to_string(bytes.size()) + " bytes");
  }
  Reader crcReader(bytes.substr(bytes.size() - kCrcBytes));
  std::uint32_t storedCrc = 0;
  crcReader.U32(storedCrc);
  if (Crc32(bytes.substr(0, bytes.size() - kCrcBytes)) != storedCrc) {
    return Fail("checksum mismatch");
  }

  // The checksum matched, so anything odd below means a writer bug, still refused.
  PrefsDecodeResult result;
  Reader payload(bytes.substr(kHeaderBytes, payloadBytes));
  // A count above the real number of entries ends in a failed read; one below it leaves bytes over
  // for the AtEnd check.
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint8_t type = 0;
    std::string key;
    if (!payload.U8(type) || !payload.Bytes(key))
      return Fail("entry " + std::to_string(i) + " cut short");
    PrefValue value;
    std::uint32_t word = 0;
    std::string text;
    switch (type) {
      case static_cast<std::uint8_t>(PrefType::Int):
        if (!payload.U32(word)) return Fail("entry " + std::to_string(i) + " cut short");
        value = static_cast<std::int32_t>(word);
        break;
      case static_cast<std::uint8_t>(PrefType::Float):
        if (!payload.U32(word)) return Fail("entry " + std::to_string(i) + " cut short");
        value = std::bit_cast<float>(word);
        break;
      case static_cast<std::uint8_t>(PrefType::String):
        if (!payload.Bytes(text)) return Fail("entry " + std::to_string(i) + " cut short");
        value = std::move(text);
        break;
      default:
        return Fail("entry " + std::to_string(i) + " has unknown type " + std::to_string(type));
    }
    // emplace keeps the first entry and reports false when the key is already there.
    if (!result.values.emplace(std::move(key), std::move(value)).second) {
      return Fail("entry " + std::to_string(i) + " repeats a key");
    }
  }
  if (!payload.AtEnd()) return Fail("trailing bytes after the last entry");
  // Set only once everything has passed. Fail builds a fresh result, so a refused file never hands
  // back the entries read before the error.
  result.ok = true;
  return result;
}

}  // namespace dc
