// The page's persistent storage: the data folder's files copied to the browser's IndexedDB.
#pragma once

namespace dc {

/// In the browser the data folder lives in memory, with a copy in IndexedDB that the page loads
/// before the game starts (app/web/platform.js mounts it). Elsewhere files are already on disk
/// and these calls do nothing.
class BrowserStorage {
 public:
  /// Asks the page to copy the data folder to IndexedDB; any thread, returns at once. The copy
  /// is one transaction of the folder as it is at that moment. A request made while a copy runs
  /// is folded into one more copy after it, so every request is covered by a later copy.
  static void Persist();
  /// Where the page mounts its persistent storage; the default data folder lies inside it.
  static constexpr const char* kMountPoint = "/persistent";
};

}  // namespace dc
