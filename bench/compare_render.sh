#!/usr/bin/env bash
# Runs two builds' bench_render side by side, scene by scene, and prints their figures in a table.
#
#   bench/compare_render.sh [BEFORE_BIN] [AFTER_BIN] [FRAMES]
#
# BEFORE_BIN defaults to /tmp/render-before/bench_render (a build kept from the branch point),
# AFTER_BIN to this worktree's build/bench/bench_render; FRAMES (default 120) are measured per
# scene. Both run under one Xvfb server with Mesa's software GL, the two builds alternating per
# scene so a busy machine weighs on both alike.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
before="${1:-/tmp/render-before/bench_render}"
after="${2:-$here/build/bench/bench_render}"
export DC_BENCH_RENDER_FRAMES="${3:-120}"
for bin in "$before" "$after"; do
  [[ -x "$bin" ]] || { echo "compare_render: no benchmark at $bin" >&2; exit 1; }
done
command -v xvfb-run >/dev/null || { echo "compare_render: needs xvfb-run" >&2; exit 1; }
export LIBGL_ALWAYS_SOFTWARE=1

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
cat >"$out/run.sh" <<INNER
set -e
for scene in 0 1 2 3 4 5; do
  for size in 1280/720 2340/1080; do
    f="BM_RenderScene/\$scene/\$size/"
    "$before" --benchmark_filter="\$f" --benchmark_format=json >"$out/before-\$scene-\${size%/*}.json" 2>/dev/null
    "$after" --benchmark_filter="\$f" --benchmark_format=json >"$out/after-\$scene-\${size%/*}.json" 2>/dev/null
  done
done
INNER
xvfb-run -a -s "-screen 0 2400x1200x24" bash "$out/run.sh"

python3 - "$out" <<'PY'
import glob, json, os, sys

out = sys.argv[1]

def load(side):
    rows = {}
    for path in sorted(glob.glob(f"{out}/{side}-*.json")):
        with open(path) as f:
            for b in json.load(f)["benchmarks"]:
                w, h = b["name"].split("/")[2:4]
                rows[(b.get("label", "?"), f"{w}x{h}")] = b
    return rows

before, after = load("before"), load("after")
keys = [("draws", "draws"), ("triangles", "triangles"), ("state", "state_changes"),
        ("bytes", "bytes"), ("frame ms", "frame_ms")]
head = f"{'scene':14} {'size':10}" + "".join(f" {k:>21}" for k, _ in keys) + f" {'speed-up':>9}"
print(head)
print(f"{'':25}" + "".join(f" {'before':>10} {'after':>10}" for _ in keys))
order = ["MainMenu", "Career0", "Career3", "Career14", "Quest", "Destruction5"]
for size in ("1280x720", "2340x1080"):
    for scene in order:
        b, a = before.get((scene, size), {}), after.get((scene, size), {})
        cells = ""
        for _, k in keys:
            bv, av = b.get(k), a.get(k)
            fmt = (lambda v: "-" if v is None else (f"{v:.2f}" if k == "frame_ms" else f"{v:.0f}"))
            cells += f" {fmt(bv):>10} {fmt(av):>10}"
        ratio = (b["frame_ms"] / a["frame_ms"]) if b.get("frame_ms") and a.get("frame_ms") else None
        print(f"{scene:14} {size:10}{cells} {('-' if ratio is None else f'{ratio:.2f}x'):>9}")
PY
