// The page's persistent storage: the data folder's files copied to the browser's IndexedDB.
#include "engine/services/BrowserStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/em_asm.h>
#endif

namespace dc {

void BrowserStorage::Persist() {
#ifdef __EMSCRIPTEN__
  // FS belongs to the page's thread; the store's writer runs elsewhere, so this is queued there.
  MAIN_THREAD_ASYNC_EM_ASM({
    var state = Module.dcPersist || (Module.dcPersist = {running: false, again: false, count: 0});
    if (state.running) {
      state.again = true;
      return;
    }
    var run = function() {
      state.running = true;
      FS.syncfs(false, function(error) {
        state.running = false;
        state.count++;
        if (error) console.warn("deltacroc: could not copy the saved data to IndexedDB: " + error);
        if (state.again) {
          state.again = false;
          run();
        }
      });
    };
    run();
  });
#endif
}

}  // namespace dc
