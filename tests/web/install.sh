#!/usr/bin/env bash
# Installs the browser tests' npm packages (pinned in package-lock.json) into tests/web/node_modules,
# only when they are missing or older than the lock file. Browsers are never downloaded: the tests
# drive Debian's Chromium (scripts/install-deps web).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
stamp=$here/node_modules/.installed
if [ -f "$stamp" ] && [ "$stamp" -nt "$here/package-lock.json" ]; then
  exit 0
fi
PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --prefix "$here" --no-audit --no-fund --loglevel=error
touch "$stamp"
