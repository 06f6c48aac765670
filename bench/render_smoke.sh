#!/bin/sh
# Smoke run of bench_render: one scene at one size for a few frames under Xvfb with Mesa's
# software GL, so the benchmark keeps building and drawing. Exit status 77 (skipped) without
# xvfb-run.
#   render_smoke.sh BENCH_RENDER
set -eu
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run is not installed: skipped"
  exit 77
fi
export LIBGL_ALWAYS_SOFTWARE=1 DC_BENCH_RENDER_FRAMES=3
out=$(xvfb-run -a -s "-screen 0 1280x720x24" "$1" --benchmark_filter='BM_RenderScene/1/1280/720/')
echo "$out"
# A skipped benchmark (no window, a scene that did not start) still exits 0: look for its figures.
echo "$out" | grep -q 'triangles=' || { echo "render_smoke: no figures" >&2; exit 1; }
