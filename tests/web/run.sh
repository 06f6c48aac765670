#!/usr/bin/env bash
# The browser tests: builds the web page (and the desktop game, for its trace) when needed, then
# drives Debian's Chromium with Playwright.
#   tests/web/run.sh        every test (make web-test), screenshots in build-web/web-shots/
#   tests/web/run.sh smoke  the cheap part `make test` runs: one Career autoplay trace against
#                           the desktop's and one windowed run from the splash into a level
# Settings: WEB_BUILD (build-web), BUILD (build), DC_CHROMIUM (a Chromium other than the one on
# PATH), JOBS.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
what=${1:-all}
web=${WEB_BUILD:-build-web}
native=${BUILD:-build}
jobs=${JOBS:-$(nproc)}
started=$(date +%s)

scripts/install-deps web
tests/web/install.sh

# The page, with the platform services linked in (app/web/platform.cmake, through make web).
make --no-print-directory web WEB_BUILD="$web" JOBS="$jobs"
built=$(date +%s)

# The desktop game the traces are compared with.
if [ ! -x "$native/app/deltacroc" ]; then
  make --no-print-directory build BUILD="$native" JOBS="$jobs"
fi

export DC_WEB_BUILD=$root/$web DC_NATIVE_GAME=$root/$native/app/deltacroc
files=(tests/web/game.test.mjs)
if [ "$what" = smoke ]; then
  export DC_WEB_ONLY=smoke
else
  files+=(tests/web/services.test.mjs)
fi
status=0
node --test --test-concurrency=1 --test-reporter=spec "${files[@]}" || status=$?
echo "web tests ($what): page built in $((built - started)) s, tests ran $(( $(date +%s) - built )) s; screenshots in $web/web-shots/"
exit $status
