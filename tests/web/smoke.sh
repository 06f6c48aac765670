#!/bin/sh
# The browser smoke test `make test` runs: builds the web page, compares one Career autoplay trace
# with the desktop game's and plays from the splash into a level by touch.
exec "$(dirname "$0")/run.sh" smoke
