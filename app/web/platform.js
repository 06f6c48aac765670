// The page's side of the platform services (linked with --pre-js): saved data loaded from
// IndexedDB before the game starts, sound unlocked by the first touch, the browser's back as the
// game's back key. The game's half is engine/services/BrowserStorage and the SDL window events.

(function () {
  // Threads load this file too; only the page's own thread owns the file system and the window.
  if (typeof window === 'undefined' || typeof document === 'undefined') return;

  // --- Saved data: the data folder lives under this mount, copied to IndexedDB after each save
  // (BrowserStorage::Persist). The game may not read its store before the copy is loaded.
  var mountPoint = Module.dcMountPoint || '/persistent';
  Module.preRun = [].concat(Module.preRun || []);
  Module.preRun.push(function () {
    try {
      FS.mkdir(mountPoint);
    } catch (e) {
      // Already there.
    }
    FS.mount(IDBFS, {}, mountPoint);
    addRunDependency('deltacroc-saved-data');
    FS.syncfs(true, function (error) {
      // Without IndexedDB (some private windows) the game still runs, its saves kept in memory.
      if (error) console.warn('deltacroc: the saved data could not be loaded from IndexedDB: ' + error);
      Module.dcSavedDataLoaded = !error;
      removeRunDependency('deltacroc-saved-data');
    });
  });

  // --- Sound: browsers keep an AudioContext suspended until a gesture on the page. SDL hands
  // its context to autoResumeAudioContext; any context seen is resumed on the next gesture.
  var contexts = [];
  var resumeAll = function () {
    if (Module.SDL2 && Module.SDL2.audioContext && contexts.indexOf(Module.SDL2.audioContext) < 0)
      contexts.push(Module.SDL2.audioContext);
    contexts.forEach(function (context) {
      if (context.state === 'suspended') context.resume();
    });
  };
  ['pointerdown', 'touchstart', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
    window.addEventListener(type, resumeAll, {capture: true, passive: true});
  });
  var pageResume = window.autoResumeAudioContext;
  autoResumeAudioContext = function (context) {
    if (contexts.indexOf(context) < 0) contexts.push(context);
    if (typeof pageResume === 'function') pageResume(context);
  };
  Module.dcAudioContexts = contexts;

  // --- Back: a phone's back gesture is the browser's back. One history entry of our own sits on
  // top; going back from it is the game's back key (Escape), and the entry is put back, so the
  // page is never left by accident. Browsers pass over entries pushed before the player touched
  // the page, so the first entry waits for a gesture.
  var sendBackKey = function () {
    ['keydown', 'keyup'].forEach(function (type, i) {
      setTimeout(function () {
        window.dispatchEvent(new KeyboardEvent(type, {key: 'Escape', code: 'Escape', keyCode: 27, which: 27, bubbles: true}));
      }, i * 60);
    });
  };
  if (window.history && window.history.pushState) {
    var armed = false;
    var arm = function () {
      if (armed) return;
      armed = true;
      window.history.pushState({deltacroc: 'back'}, '');
    };
    ['pointerdown', 'touchstart', 'keydown'].forEach(function (type) {
      window.addEventListener(type, arm, {capture: true, passive: true});
    });
    window.addEventListener('popstate', function () {
      if (!armed) return;
      armed = false;
      Module.dcBackPresses = (Module.dcBackPresses || 0) + 1;
      sendBackKey();
      arm();
    });
  }

  // --- What the browser tests ask the game (app/web/TestHooks.cpp): one query at a time, its
  // answer parsed from JSON, null when the game has none.
  Module.dcQuery = function (name, argument) {
    var fn = Module['_dc_web_' + name];
    if (!fn) return null;
    var text;
    if (argument === undefined) {
      text = UTF8ToString(fn());
    } else {
      var size = lengthBytesUTF8(argument) + 1;
      var at = _malloc(size);
      stringToUTF8(argument, at, size);
      text = UTF8ToString(fn(at));
      _free(at);
    }
    if (name === 'scene') return text;
    return text ? JSON.parse(text) : null;
  };
})();

// SDL's audio calls this by name; the page may define its own, which the function above calls.
var autoResumeAudioContext = autoResumeAudioContext || function () {};
