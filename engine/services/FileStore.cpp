// The preferences file: our own format, a writer thread, atomic replace.
#include "engine/services/FileStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "engine/services/BrowserStorage.h"
#include "engine/services/Log.h"
#include "engine/services/Platform.h"
#include "engine/services/PrefsFormat.h"

namespace dc {
namespace {

enum class ReadStatus { Missing, Ok, Bad };

struct ReadResult {
  ReadStatus status = ReadStatus::Missing;
  PrefMap values;
  std::string error;
};

std::string ErrnoText(int error) { return std::strerror(error); }

std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

// Reads a whole file, refusing without reading anything but a regular file of at most maxBytes:
// a FIFO, a device or a huge sparse file must not hang the start or exhaust memory. Missing when
// it does not exist; Bad with error set for any other failure.
ReadStatus ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes,
                         std::string& bytes, std::string& error) {
  // Non-blocking, so opening a FIFO returns at once instead of waiting for a writer.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    const int code = errno;
    error = ErrnoText(code);
    return (code == ENOENT || code == ENOTDIR) ? ReadStatus::Missing : ReadStatus::Bad;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    error = ErrnoText(errno);
    ::close(fd);
    return ReadStatus::Bad;
  }
  if (!S_ISREG(info.st_mode)) {
    error = "not a regular file";
    ::close(fd);
    return ReadStatus::Bad;
  }
  if (info.st_size < 0 || static_cast<std::uint64_t>(info.st_size) > maxBytes) {
    error = std::to_string(info.st_size) + " bytes, over the cap of " + std::to_string(maxBytes);
    ::close(fd);
    return ReadStatus::Bad;
  }
  bytes.clear();
  bytes.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[1 << 16];
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error = ErrnoText(errno);
      ::close(fd);
      return ReadStatus::Bad;
    }
    if (got == 0) break;
    // The file may grow while it is read.
    if (bytes.size() + static_cast<std::size_t>(got) > maxBytes) {
      error = "grew over the cap of " + std::to_string(maxBytes) + " bytes while read";
      ::close(fd);
      return ReadStatus::Bad;
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return ReadStatus::Ok;
}

ReadResult ReadPrefsFile(const std::filesystem::path& path, std::size_t maxBytes) {
  ReadResult result;
  std::string bytes;
  result.status = ReadWholeFile(path, maxBytes, bytes, result.error);
  if (result.status != ReadStatus::Ok) return result;
  PrefsDecodeResult decoded = DecodePrefs(bytes);
  if (!decoded.ok) {
    result.status = ReadStatus::Bad;
    result.error = std::move(decoded.error);
    return result;
  }
  result.values = std::move(decoded.values);
  return result;
}

// Renames an unreadable file out of the way so it is kept for inspection and never loaded
// again; returns the new name, or an empty path (with error set) when the rename failed.
std::filesystem::path MoveAside(const std::filesystem::path& path, std::string& error) {
  const std::string base = path.string() + ".corrupt-" + std::to_string(Platform::UnixTime());
  std::string candidate = base;
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(candidate, ec)); ++n) {
    candidate = base + "-" + std::to_string(n);
  }
  if (::rename(path.c_str(), candidate.c_str()) != 0) {
    error = ErrnoText(errno);
    return {};
  }
  return candidate;
}

std::string MovedAsideText(const std::filesystem::path& aside, const std::string& error) {
  return aside.empty() ? "could not move it aside (" + error + ")" : "moved it to " + Quoted(aside);
}

// Writes bytes to a fresh file and fsyncs it; false with error set on any failure.
bool WriteDurable(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = "cannot create " + Quoted(path) + ": " + ErrnoText(errno);
    return false;
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0) {
      error = "cannot write " + Quoted(path) + ": " + ErrnoText(errno);
      ::close(fd);
      return false;
    }
    done += static_cast<std::size_t>(wrote);
  }
  if (::fsync(fd) != 0) {
    error = "cannot sync " + Quoted(path) + ": " + ErrnoText(errno);
    ::close(fd);
    return false;
  }
  if (::close(fd) != 0) {
    error = "cannot close " + Quoted(path) + ": " + ErrnoText(errno);
    return false;
  }
  return true;
}

bool SyncFolder(const std::filesystem::path& folder, std::string& error) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot open folder " + Quoted(folder) + ": " + ErrnoText(errno);
    return false;
  }
  int rc = ::fsync(fd);
  int code = errno;
  ::close(fd);
  // Some file systems cannot sync a folder; the rename is then as durable as it gets.
  if (rc != 0 && code != EINVAL && code != EROFS) {
    error = "cannot sync folder " + Quoted(folder) + ": " + ErrnoText(code);
    return false;
  }
  return true;
}

}  // namespace

FileStore::FileStore(std::filesystem::path path, FileStoreOptions options)
    : path_(std::move(path)),
      backupPath_(path_.string() + ".bak"),
      tempPath_(path_.string() + ".tmp"),
      options_(options) {
  if (path_.has_parent_path()) {
    std::error_code error;
    std::filesystem::create_directories(path_.parent_path(), error);
    if (error) {
      LogWarning("Could not create the preferences folder " + Quoted(path_.parent_path()) + ": " +
                 error.message());
    }
  }
  returned_.reserve(PrefNodeStock::kNodes);
  Load();
  durable_ = live_;
  mainIsGood_ = loadedFrom_ == PrefsLoadSource::MainFile;
  writer_ = std::thread([this] { WriterLoop(); });
}

FileStore::~FileStore() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  writer_.join();
  WriteHandedOver();
}

void FileStore::Load() {
  // Leftovers of a write that was killed half-way; the main file is still complete.
  ::unlink(tempPath_.c_str());
  ::unlink((backupPath_.string() + ".tmp").c_str());

  ReadResult main = ReadPrefsFile(path_, options_.maxFileBytes);
  if (main.status == ReadStatus::Ok) {
    live_ = std::move(main.values);
    loadedFrom_ = PrefsLoadSource::MainFile;
    return;
  }
  ReadResult backup = ReadPrefsFile(backupPath_, options_.maxFileBytes);
  if (main.status == ReadStatus::Missing && backup.status == ReadStatus::Missing) return;

  std::string line = "Preferences file " + Quoted(path_);
  if (main.status == ReadStatus::Missing) {
    line += " is missing";
  } else {
    std::string moveError;
    std::filesystem::path aside = MoveAside(path_, moveError);
    line += " could not be read (" + main.error + "); " + MovedAsideText(aside, moveError);
  }
  switch (backup.status) {
    case ReadStatus::Ok:
      live_ = std::move(backup.values);
      loadedFrom_ = PrefsLoadSource::Backup;
      line += "; loaded the backup " + Quoted(backupPath_);
      break;
    case ReadStatus::Missing:
      line += "; there is no backup, starting with empty preferences";
      break;
    case ReadStatus::Bad: {
      std::string moveError;
      std::filesystem::path aside = MoveAside(backupPath_, moveError);
      line += "; its backup could not be read either (" + backup.error + "), " +
              MovedAsideText(aside, moveError) + "; starting with empty preferences";
      break;
    }
  }
  LogWarning(line);
  // A file moved aside stays moved aside after a reload.
  BrowserStorage::Persist();
}

void FileStore::Set(std::string_view key, PrefValue value) {
  stock_.Assign(changed_, key, value);
  stock_.Assign(live_, key, std::move(value));
}

void FileStore::Save() {
  if (changed_.empty() && !writeOwed_.load(std::memory_order_relaxed)) return;
  bool wake = false;
  {
    std::lock_guard lock(mutex_);
    while (!returned_.empty()) {
      stock_.GiveBack(std::move(returned_.back()));
      returned_.pop_back();
    }
    if (handedOver_.empty()) {
      handedOver_.swap(changed_);
    } else {
      // The writer has not taken the previous save yet: fold this one in, newest value wins.
      while (!changed_.empty()) {
        auto node = changed_.extract(changed_.begin());
        if (auto it = handedOver_.find(node.key()); it != handedOver_.end()) {
          it->second = std::move(node.mapped());
          stock_.GiveBack(std::move(node));
        } else {
          handedOver_.insert(std::move(node));
        }
      }
    }
    wake = !saveRequested_;
    saveRequested_ = true;
  }
  changed_.clear();
  if (wake) wake_.notify_one();
}

bool FileStore::Flush() {
  Save();
  return WriteHandedOver();
}

std::string FileStore::LastWriteError() const {
  std::lock_guard io(ioMutex_);
  return lastError_;
}

void FileStore::WriterLoop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return saveRequested_ || stopping_; });
    if (stopping_) return;
    // Saves arriving while we wait out the interval all land in this one write.
    const auto due = lastWrite_ + options_.minWriteInterval;
    if (wake_.wait_until(lock, due, [this] { return stopping_; })) return;
    saveRequested_ = false;
    lock.unlock();
    WriteHandedOver();
    lock.lock();
  }
}

bool FileStore::WriteHandedOver() {
  std::lock_guard io(ioMutex_);
  PrefMap changes;
  {
    std::lock_guard lock(mutex_);
    changes.swap(handedOver_);
  }
  if (changes.empty() && !writeOwed_.load(std::memory_order_relaxed)) return true;
  while (!changes.empty()) {
    auto node = changes.extract(changes.begin());
    if (auto it = durable_.find(node.key()); it != durable_.end()) {
      it->second = std::move(node.mapped());
      // The main thread takes the node back for a later write.
      std::lock_guard lock(mutex_);
      if (returned_.size() < PrefNodeStock::kNodes) returned_.push_back(std::move(node));
    } else {
      durable_.insert(std::move(node));
    }
  }

  std::string error;
  const bool ok = WriteFile(EncodePrefs(durable_), error);
  {
    std::lock_guard lock(mutex_);
    lastWrite_ = std::chrono::steady_clock::now();
  }
  if (ok) {
    // In the browser the file is only in memory until the page copies it to IndexedDB.
    BrowserStorage::Persist();
    writeOwed_.store(false, std::memory_order_relaxed);
    writeCount_.fetch_add(1, std::memory_order_release);
    mainIsGood_ = true;
    if (failing_) LogInfo("Preferences saved to " + Quoted(path_) + " again");
    failing_ = false;
    lastError_.clear();
  } else {
    // The next save retries; one line per run of failures keeps a full disk from flooding the log.
    writeOwed_.store(true, std::memory_order_relaxed);
    if (!failing_)
      LogWarning("Could not save preferences: " + error + "; retrying at the next save");
    failing_ = true;
    lastError_ = error;
  }
  return ok;
}

bool FileStore::WriteFile(const std::string& bytes, std::string& error) {
  // A file the next start would refuse must not replace a good one.
  if (bytes.size() > options_.maxFileBytes) {
    error = std::to_string(bytes.size()) + " bytes is over the cap of " +
            std::to_string(options_.maxFileBytes);
    return false;
  }
  if (!WriteDurable(tempPath_, bytes, error)) {
    ::unlink(tempPath_.c_str());
    return false;
  }
  if (mainIsGood_) {
    // The backup becomes the file about to be replaced: a hard link costs no copy, and the
    // rename over the old backup keeps a complete backup in place at every moment.
    const std::filesystem::path backupTemp = backupPath_.string() + ".tmp";
    ::unlink(backupTemp.c_str());
    if (::link(path_.c_str(), backupTemp.c_str()) != 0) {
      std::string current, readError;
      if (ReadWholeFile(path_, options_.maxFileBytes, current, readError) != ReadStatus::Ok) {
        error = "cannot read " + Quoted(path_) + " to back it up: " + readError;
        return false;
      }
      if (!WriteDurable(backupTemp, current, error)) return false;
    }
    if (::rename(backupTemp.c_str(), backupPath_.c_str()) != 0) {
      error = "cannot replace " + Quoted(backupPath_) + ": " + ErrnoText(errno);
      return false;
    }
  }
  if (::rename(tempPath_.c_str(), path_.c_str()) != 0) {
    error = "cannot replace " + Quoted(path_) + ": " + ErrnoText(errno);
    return false;
  }
  return SyncFolder(path_.parent_path(), error);
}

}  // namespace dc
