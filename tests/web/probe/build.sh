#!/usr/bin/env bash
# Builds the services page (tests/web/probe) with em++ into the folder given (default build-web/probe).
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
out=${1:-$root/build-web/probe}
mkdir -p "$out/include"
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
# Debian's stb headers, without the rest of /usr/include on the path.
ln -sfn /usr/include/stb "$out/include/stb"
sources=(
  tests/web/probe/ServicesProbe.cpp
  engine/services/FileStore.cpp engine/services/PrefsFormat.cpp engine/services/Store.cpp
  engine/services/Log.cpp engine/services/Platform.cpp engine/services/BrowserStorage.cpp
  engine/services/Http.cpp engine/services/HttpFetch.cpp engine/services/HttpAddress.cpp
  engine/services/MainThreadQueue.cpp engine/render/Texture.cpp
)
cd "$root"
# The same threads, exceptions and standard-library fill-ins as the game's page (cmake/Web.cmake).
em++ -std=c++20 -O1 -pthread -fexceptions -mtail-call -Wno-deprecated-experimental-coroutine \
  -isystem engine/compat/web -isystem "$out/include" -I. "${sources[@]}" \
  -sFETCH=1 -sFETCH_SUPPORT_INDEXEDDB=0 -lidbfs.js -sPTHREAD_POOL_SIZE=4 -sALLOW_MEMORY_GROWTH=1 \
  -sEXPORTED_RUNTIME_METHODS=ccall,FS -sEXIT_RUNTIME=0 \
  --pre-js app/web/platform.js -o "$out/probe.js"
cat >"$out/probe.html" <<'H'
<!doctype html>
<html><head><meta charset="utf-8"><title>services probe</title></head>
<body><script>var Module = {onRuntimeInitialized: function () { window.probeReady = true; }};</script>
<script src="probe.js"></script></body></html>
H
echo "probe: built $out/probe.html"
