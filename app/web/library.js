// JavaScript library functions linked into the browser's programs (emcc --js-library).
mergeInto(LibraryManager.library, {
  // The canvas's pixels per CSS pixel, capped (Module.maxPixelRatio, 2 by default): a phone at
  // a device pixel ratio of 3 would otherwise fill 9 times the pixels of its CSS size.
  emscripten_get_device_pixel_ratio__proxy: 'sync',
  emscripten_get_device_pixel_ratio__sig: 'd',
  emscripten_get_device_pixel_ratio: function() {
    var ratio = (typeof devicePixelRatio === 'number' && devicePixelRatio > 0) ? devicePixelRatio : 1;
    var cap = Module['maxPixelRatio'] > 0 ? Module['maxPixelRatio'] : 2;
    return Math.min(ratio, cap);
  },
});
