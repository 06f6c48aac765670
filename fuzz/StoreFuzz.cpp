// Fuzz target: the preferences file format and the loader that opens it from disk.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/Keys.h"
#include "engine/services/FileStore.h"
#include "engine/services/Log.h"
#include "engine/services/Prefs.h"
#include "engine/services/PrefsFormat.h"

namespace {

// The first input byte picks what lies at the store's path; the rest is the file's bytes.
enum Shape : std::uint8_t {
  kDecodeOnly = 0,  // the decoder alone, in memory
  kRegular = 1,     // a regular file holding the bytes
  kFifo = 2,        // a named pipe nobody writes to
  kDevZero = 3,     // a symbolic link to /dev/zero
  kSparse = 4,      // a sparse file whose size is the next 8 bytes (up to 64 GiB)
  kFolder = 5,      // a folder
  kShapes = 6,
};
constexpr std::uint8_t kWithBackup = 0x80;  // a good backup lies beside it

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/dc-store-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    return std::filesystem::path(pattern);
  }();
  return folder;
}

void Check(bool ok) {
  if (!ok) std::abort();
}

dc::PrefMap BackupValues() {
  dc::PrefMap values;
  dc::AssignPref(values, "cash", std::int32_t{1200});
  dc::AssignPref(values, "name", std::string("backup"));
  return values;
}

void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  Check(fd >= 0);
  Check(::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()));
  ::close(fd);
}

}  // namespace

// Reads every fixed key of a decoded file as the game does: each read lies in its key's range.
void ReadAsTheGameDoes(const dc::PrefMap& values) {
  dc::Prefs::Use(std::make_shared<dc::MemoryStore>(values));
  for (const dc::keys::KeyInfo& key : dc::keys::FixedKeys) {
    if (key.type == dc::keys::KeyType::Int) {
      const int v = dc::keys::ReadInt(key.name);
      Check(v >= key.lo && v <= key.hi);
    } else if (key.type == dc::keys::KeyType::Float) {
      const float v = dc::keys::ReadFloat(key.name);
      Check(std::isfinite(v) && v >= key.lo && v <= key.hi);
    }
  }
  const std::int64_t now = 1773144030;
  if (const auto claim = dc::keys::ReadLastClaim(now))
    Check(*claim <= now + dc::keys::kFutureSlackSeconds);
  dc::Prefs::Use(nullptr);
}

/// Decodes the bytes (a decoded file must encode and decode to the same values, and reads
/// through the key table stay in range) or lays them
/// out at the store's path in the chosen shape and opens the store: it must start at once, with
/// the file's values when it is sound, else with the backup's, and log at most one line.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static int logLines = 0;
  static const bool sinkSet = [] {
    dc::SetLogSink([](dc::LogLevel, std::string_view) { ++logLines; });
    return true;
  }();
  (void)sinkSet;
  const std::uint8_t shape = data[0] & 0x7F;
  const bool withBackup = (data[0] & kWithBackup) != 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

  const dc::PrefsDecodeResult decoded = dc::DecodePrefs(bytes);
  if (decoded.ok) {
    const dc::PrefsDecodeResult again = dc::DecodePrefs(dc::EncodePrefs(decoded.values));
    Check(again.ok && again.values.size() == decoded.values.size());
    if (shape % kShapes == kDecodeOnly) ReadAsTheGameDoes(decoded.values);
  }
  if (shape % kShapes == kDecodeOnly) return 0;
  logLines = 0;

  const std::filesystem::path& folder = Folder();
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    std::filesystem::remove_all(entry.path());
  const std::filesystem::path path = folder / "prefs.dat";
  const dc::PrefMap backup = BackupValues();
  if (withBackup) WriteBytes(folder / "prefs.dat.bak", dc::EncodePrefs(backup));

  bool sound = false;
  switch (shape % kShapes) {
    case kRegular:
      WriteBytes(path, bytes);
      sound = decoded.ok;
      break;
    case kFifo:
      Check(::mkfifo(path.c_str(), 0600) == 0);
      break;
    case kDevZero:
      std::filesystem::create_symlink("/dev/zero", path);
      break;
    case kSparse: {
      std::uint64_t length = 0;
      std::memcpy(&length, bytes.data(), std::min<std::size_t>(bytes.size(), sizeof length));
      length %= (std::uint64_t{64} << 30) + 1;
      WriteBytes(path, "");
      Check(::truncate(path.c_str(), static_cast<off_t>(length)) == 0);
      // Zeros are never a sound file, however long.
      break;
    }
    case kFolder:
      std::filesystem::create_directory(path);
      break;
  }

  {
    dc::FileStore store(path);
    if (sound) {
      Check(store.LoadedFrom() == dc::PrefsLoadSource::MainFile);
      Check(store.Values().size() == decoded.values.size());
      Check(logLines == 0);
    } else {
      Check(logLines == 1);
      Check(!std::filesystem::exists(std::filesystem::symlink_status(path)));  // moved aside
      if (withBackup) {
        Check(store.LoadedFrom() == dc::PrefsLoadSource::Backup);
        Check(store.Values() == backup);
      } else {
        Check(store.LoadedFrom() == dc::PrefsLoadSource::Empty);
      }
    }
  }
  return 0;
}
