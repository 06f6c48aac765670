#!/usr/bin/env bash
# Builds the services page (tests/web/probe) with em++ into the folder given (default build-web/probe).
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
out=${1:-$root/build-web/probe}
mkdir -p "$out"
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
compat=$out/compat
# libc++ 13 has coroutines only as <experimental/coroutine>; the engine's headers ask for <coroutine>.
mkdir -p "$compat"
cat >"$compat/coroutine" <<'H'
#pragma once
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
H
# Nor std::bit_cast: the builtin does the same.
cat >"$compat/dc_compat.h" <<'H'
#pragma once
#include <bit>
#include <type_traits>
#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif
H
# Debian's stb headers, without the rest of /usr/include on the path.
ln -sfn /usr/include/stb "$compat/stb"
sources=(
  tests/web/probe/ServicesProbe.cpp
  engine/services/FileStore.cpp engine/services/PrefsFormat.cpp engine/services/Store.cpp
  engine/services/Log.cpp engine/services/Platform.cpp engine/services/BrowserStorage.cpp
  engine/services/Http.cpp engine/services/HttpFetch.cpp engine/services/HttpAddress.cpp
  engine/services/MainThreadQueue.cpp engine/render/Texture.cpp
)
cd "$root"
em++ -std=c++20 -O1 -pthread -fexceptions -include "$compat/dc_compat.h" -isystem "$compat" -I. "${sources[@]}" \
  -sFETCH=1 -sFETCH_SUPPORT_INDEXEDDB=0 -lidbfs.js -sPTHREAD_POOL_SIZE=4 -sALLOW_MEMORY_GROWTH=1 \
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString -sEXIT_RUNTIME=0 -fexceptions \
  --pre-js app/web/platform.js -o "$out/probe.js"
cat >"$out/probe.html" <<'H'
<!doctype html>
<html><head><meta charset="utf-8"><title>services probe</title></head>
<body><script>var Module = {onRuntimeInitialized: function () { window.probeReady = true; }};</script>
<script src="probe.js"></script></body></html>
H
echo "probe: built $out/probe.html"
