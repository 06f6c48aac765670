// The preferences file: our own format, a writer thread, atomic replace.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/Store.h"

namespace dc {

/// Tuning of a FileStore's writer.
struct FileStoreOptions {
  /// Least time between two background writes; saves in between are coalesced into the next one.
  /// The default keeps a save-every-frame game at four writes a second and any save on disk
  /// within about 0.3 s.
  std::chrono::milliseconds minWriteInterval{250};
  /// Largest file read or written. A larger file, like anything that is not a regular file, is
  /// refused unread as unreadable; a save that would be larger is refused and the old file kept.
  std::size_t maxFileBytes = std::size_t{16} << 20;
};

/// Where a FileStore's values came from when it opened its file.
enum class PrefsLoadSource { Empty, MainFile, Backup };

/// A store kept in one file (see PrefsFormat.h), replaced atomically on every write.
///
/// Save: the main thread keeps the live values plus a small map of the keys written since the
/// last Save, both fed from a stock of map nodes made at opening, so writes in play allocate
/// nothing (the nodes the writer has applied come back at a later Save). Save moves that map
/// (O(1), or a merge of the few keys written since the previous Save when the writer has not
/// caught up) to the writer under a short lock and wakes it at most once per write. The writer
/// owns a second copy of the values at the last Save, applies the handed-over changes,
/// serialises and writes, so the main thread never waits for the disk and every file on disk is
/// the state at some Save (never half of one frame's writes).
///
/// Writing: temp file in the same folder, fsync, the current file hard-linked as the backup
/// (".bak", copied where links are unsupported), rename of the temp file over the main file,
/// fsync of the folder. A kill at any moment leaves a complete old or new file.
///
/// Opening: anything that is not a regular file of at most FileStoreOptions::maxFileBytes is
/// unreadable, refused without reading it. An unreadable main file is renamed "<name>.corrupt-<unix time>", one warning is
/// logged and the backup is used; if the backup is unreadable too (also moved aside) the store
/// starts empty, with the same single warning. A missing main file with a backup present loads
/// the backup. Main-thread use only, apart from the internal writer thread.
class FileStore final : public Store {
 public:
  /// Opens (creating its folder if needed) and loads the file at path; starts the writer.
  explicit FileStore(std::filesystem::path path, FileStoreOptions options = {});
  /// Writes any state saved but not yet on disk, then stops the writer. Unsaved writes are dropped.
  ~FileStore() override;
  FileStore(const FileStore&) = delete;
  FileStore& operator=(const FileStore&) = delete;

  /// Live values, including writes not yet saved.
  const PrefMap& Values() const override { return live_; }
  /// Stores value under key and remembers the key for the next Save.
  void Set(std::string_view key, PrefValue value) override;
  /// Hands the current values to the writer; costs well under a microsecond.
  void Save() override;
  /// Saves and writes at once on the calling thread, ignoring the write interval.
  bool Flush() override;

  /// The main file's path; the backup is this path plus ".bak".
  const std::filesystem::path& Path() const { return path_; }
  /// The backup file's path.
  const std::filesystem::path& BackupPath() const { return backupPath_; }
  /// Where the values came from at opening.
  PrefsLoadSource LoadedFrom() const { return loadedFrom_; }
  /// Number of completed file replacements since opening (any thread).
  std::uint64_t WriteCount() const { return writeCount_.load(std::memory_order_acquire); }
  /// True while the latest saved state is not on disk because its write failed (any thread).
  bool WriteFailing() const { return writeOwed_.load(std::memory_order_acquire); }
  /// Why the latest write failed; empty after a write that succeeded (any thread).
  std::string LastWriteError() const;
  /// Nodes kept for writes of keys the live or changed values do not hold (main thread).
  std::size_t KeptNodes() const { return stock_.Kept(); }

 private:
  void Load();
  void WriterLoop();
  // Applies the handed-over changes and writes if anything changed or a write is owed.
  bool WriteHandedOver();
  bool WriteFile(const std::string& bytes, std::string& error);

  const std::filesystem::path path_;
  const std::filesystem::path backupPath_;
  const std::filesystem::path tempPath_;
  const FileStoreOptions options_;
  PrefsLoadSource loadedFrom_ = PrefsLoadSource::Empty;

  // Main thread only. The stock's nodes feed both maps; nodes the writer is done with come back
  // through returned_ at the next Save.
  PrefMap live_;
  PrefMap changed_;
  PrefNodeStock stock_;

  // Guarded by mutex_.
  std::mutex mutex_;
  std::condition_variable wake_;
  PrefMap handedOver_;
  std::vector<PrefMap::node_type> returned_;  // never more than PrefNodeStock::kNodes
  bool saveRequested_ = false;
  bool stopping_ = false;
  std::chrono::steady_clock::time_point lastWrite_{};

  // Guarded by ioMutex_, which is held for a whole apply-serialise-write so files land in order.
  mutable std::mutex ioMutex_;
  PrefMap durable_;
  bool failing_ = false;
  std::string lastError_;
  // Only a main file known to be complete may become the backup.
  bool mainIsGood_ = false;

  std::atomic<bool> writeOwed_{false};
  std::atomic<std::uint64_t> writeCount_{0};
  std::thread writer_;
};

}  // namespace dc
