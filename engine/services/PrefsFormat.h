// The preferences file format: encoding, decoding, checks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/services/Store.h"

namespace dc {

/// On-disk layout of the preferences file, little-endian throughout:
///   "DCPREFS\0" | u32 version | u32 entry count | u64 payload bytes | payload | u32 CRC-32
/// where the CRC covers every byte before it and each payload entry is
///   u8 type | u64 key bytes | key | value (int: u32, float: u32 bit pattern, string: u64 + bytes).
inline constexpr std::uint32_t kPrefsFormatVersion = 1;

/// CRC-32 (IEEE 802.3, the zlib polynomial) of bytes, continuing from crc.
std::uint32_t Crc32(std::string_view bytes, std::uint32_t crc = 0);

/// Serialises values into the file layout above.
std::string EncodePrefs(const PrefMap& values);

/// Result of reading a preferences file: values when ok, otherwise why it was refused.
struct PrefsDecodeResult {
  bool ok = false;
  PrefMap values;
  std::string error;
};

/// Parses a whole file; refuses bad magic, unknown versions, checksum mismatches, truncation,
/// trailing bytes, unknown value types and duplicate keys.
PrefsDecodeResult DecodePrefs(std::string_view bytes);

}  // namespace dc
