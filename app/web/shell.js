// The pages' glue: the command line from the address, output and status, first-frame timing,
// the audio unlock and the touch guards, then the program's own script.
(function () {
  'use strict';
  var program = document.body.dataset.program || 'deltacroc';
  var headless = program !== 'deltacroc';

  // The command line: ?args=--scene+Menu+--seconds+5 (split on spaces) and/or repeated
  // ?arg=... (one argument each, so a value may hold spaces), in that order.
  function argumentsFromAddress(search) {
    var query = new URLSearchParams(search);
    var out = [];
    query.getAll('args').forEach(function (a) {
      a.split(/\s+/).forEach(function (w) { if (w) out.push(w); });
    });
    query.getAll('arg').forEach(function (a) { out.push(a); });
    return out;
  }

  var loading = document.getElementById('loading');
  var traceBox = document.getElementById('trace');
  function status(text, failed) {
    if (!loading) return;
    loading.textContent = text;
    loading.style.display = text ? 'flex' : 'none';
    if (failed) loading.className = 'failed';
  }

  // What tests read: every output line, the exit status, the first frame's time.
  var page = window.deltacroc = {
    arguments: argumentsFromAddress(location.search),
    output: [],
    errors: [],
    exitCode: null,
    startedAt: performance.now(),
    firstFrameMs: null,
    frames: 0,
  };

  var Module = window.Module = {
    arguments: page.arguments,
    maxPixelRatio: 2,
    print: function (text) {
      page.output.push(text);
      if (traceBox) traceBox.textContent += text + '\n';
      console.log(text);
    },
    printErr: function (text) {
      page.errors.push(text);
      console.warn(text);
    },
    setStatus: function (text) {
      if (text && page.firstFrameMs === null) status(text.replace(/\(\d+\/\d+\)/, '').trim() || 'Loading Delta Croc…');
    },
    // Called after every animation frame the game ran.
    postMainLoop: function () {
      if (page.frames++ === 0) {
        page.firstFrameMs = performance.now() - page.startedAt;
        status('');
        console.log('deltacroc: first frame after ' + Math.round(page.firstFrameMs) + ' ms');
      }
    },
    onExit: function (code) {
      page.exitCode = code;
      document.title = 'Delta Croc (exit ' + code + ')';
    },
    onAbort: function (what) {
      page.exitCode = page.exitCode === null ? 'abort' : page.exitCode;
      status('Delta Croc stopped: ' + what, true);
    },
  };
  if (!headless) Module.canvas = document.getElementById('canvas');

  if (!window.crossOriginIsolated) {
    status('This page needs to be served with cross-origin isolation (scripts/serve-web).', true);
    page.exitCode = 'not isolated';
    return;
  }

  // Browsers start sound only after a gesture: SDL hands its audio context here, and it is
  // resumed on the first touch, click or key.
  window.autoResumeAudioContext = function (context) {
    if (!context || context.state !== 'suspended') return;
    var events = ['touchend', 'pointerdown', 'mousedown', 'keydown'];
    function resume() {
      context.resume().then(function () {
        events.forEach(function (e) { document.removeEventListener(e, resume, true); });
      });
    }
    events.forEach(function (e) { document.addEventListener(e, resume, true); });
  };

  if (!headless) {
    // The page never scrolls, zooms or opens a menu under a finger: every touch is the game's.
    ['touchmove', 'gesturestart', 'gesturechange', 'dblclick'].forEach(function (e) {
      document.addEventListener(e, function (ev) { ev.preventDefault(); }, { passive: false });
    });
    document.addEventListener('contextmenu', function (ev) { ev.preventDefault(); });
  }

  var script = document.createElement('script');
  script.src = program + '.js';
  script.onerror = function () { status('Could not load ' + script.src, true); };
  document.body.appendChild(script);
})();
