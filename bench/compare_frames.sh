#!/usr/bin/env bash
# Runs two builds' frame-budget benchmarks back to back and prints their figures side by side.
#
#   bench/compare_frames.sh [BEFORE_BIN] [AFTER_BIN] [LOAD_RUNS] [CROWD_RUNS]
#
# BEFORE_BIN defaults to the baseline worktree's build (/work/wt/base/build/bench/bench_frames),
# AFTER_BIN to this worktree's build/bench/bench_frames. The frame benchmarks run once per build,
# alternating benchmark by benchmark; the scene load runs LOAD_RUNS times (default 5) per build, each in a fresh process
# so "first load" really is the first of a run, and its median is shown. Where each build's game
# (../app/deltacroc beside its bench/) is there, a headless Quest run of 300 s with the bot
# playing is timed LOAD_RUNS times per build too: the process's CPU time (every thread's, user and
# system) per frame, median. Quest with 1,600 extra creatures runs CROWD_RUNS more times per
# build (default 5), alternating, for its median and spread on a shared machine.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
before="${1:-/work/wt/base/build/bench/bench_frames}"
after="${2:-$here/build/bench/bench_frames}"
runs="${3:-5}"
crowd_runs="${4:-5}"
for bin in "$before" "$after"; do
  [[ -x "$bin" ]] || { echo "compare_frames: no benchmark at $bin" >&2; exit 1; }
done

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

# One benchmark at a time, each build in turn, so a change in the machine's load falls on both.
frames='BM_PlaySceneFrame/ BM_BareFrame/ BM_QuestCreatureScaling/ BM_CareerLevelPlayed/'
n=0
for f in $frames; do
  n=$((n + 1))
  "$before" --benchmark_filter="$f" --benchmark_format=json >"$out/before_$n.json" 2>/dev/null
  "$after" --benchmark_filter="$f" --benchmark_format=json >"$out/after_$n.json" 2>/dev/null
done
for i in $(seq "$runs"); do
  "$before" --benchmark_filter=BM_SceneLoad --benchmark_format=json >"$out/before_load_$i.json" 2>/dev/null
  "$after" --benchmark_filter=BM_SceneLoad --benchmark_format=json >"$out/after_load_$i.json" 2>/dev/null
done

for i in $(seq "$crowd_runs"); do
  for side in before after; do
    bin="$before"; [[ $side == after ]] && bin="$after"
    "$bin" --benchmark_filter='BM_QuestCreatureScaling/1600' --benchmark_format=json \
      >"$out/${side}_crowd_$i.json" 2>/dev/null
  done
done

python3 - "$out" "$runs" "$before" "$after" "$crowd_runs" <<'EOF'
import json, os, re, resource, statistics, subprocess, sys, tempfile

out, runs, crowd_runs = sys.argv[1], int(sys.argv[2]), int(sys.argv[5])
bench_bins = {"before": sys.argv[3], "after": sys.argv[4]}

def quest_run(game, seconds):
    # One headless Quest run: the CPU seconds of the whole process (all its threads), and frames.
    with tempfile.TemporaryDirectory() as data:
        r0 = resource.getrusage(resource.RUSAGE_CHILDREN)
        text = subprocess.run(
            [game, "--headless", "--autoplay", "--trace", "--scene", "CareerAndQuestMode",
             "--seconds", str(seconds), "--set", "CurrentMode=1", "--set", "SecondTimeRun=1",
             "--set", "FirstTimeRun=1", "--data-dir", data],
            capture_output=True, text=True).stdout
        r1 = resource.getrusage(resource.RUSAGE_CHILDREN)
    m = re.search(r"stopped after (\d+) frames", text)
    if not m:
        return None
    return (r1.ru_utime - r0.ru_utime) + (r1.ru_stime - r0.ru_stime), int(m.group(1))

def quest_process_ms(game):
    # Per frame over a whole 300 s run, and with a 1 s run's cost (the load) taken off.
    long, short = quest_run(game, 300), quest_run(game, 1)
    if not long or not short or long[1] <= short[1]:
        return None
    return long[0] * 1000 / long[1], (long[0] - short[0]) * 1000 / (long[1] - short[1])

def load(path):
    with open(path) as f:
        return {b["name"].replace("/iterations:1", ""): b for b in json.load(f)["benchmarks"]}

before, after = {}, {}
for side, table in (("before", before), ("after", after)):
    for n in range(1, 5):
        table.update(load(f"{out}/{side}_{n}.json"))
for side, table in (("before", before), ("after", after)):
    loads = [load(f"{out}/{side}_load_{i}.json")["BM_SceneLoad"] for i in range(1, runs + 1)]
    table["BM_SceneLoad"] = {k: statistics.median(l[k] for l in loads)
                             for k in ("first_load_ms", "reload_ms")}

rows = [
    ("Quest frame", "BM_PlaySceneFrame/0/0", ["mean_ms", "p99_ms", "worst_ms", "worst_cpu_ms", "allocs_per_frame"]),
    ("Career 0 frame", "BM_PlaySceneFrame/2/0", ["mean_ms", "p99_ms", "worst_ms", "worst_cpu_ms", "allocs_per_frame"]),
    ("Career 3 frame", "BM_PlaySceneFrame/2/3", ["mean_ms", "p99_ms", "worst_ms", "worst_cpu_ms", "allocs_per_frame"]),
    ("Career 14 frame", "BM_PlaySceneFrame/2/14", ["mean_ms", "p99_ms", "worst_ms", "worst_cpu_ms", "allocs_per_frame"]),
    ("Bare 4000 objects", "BM_BareFrame/4000", ["mean_ms", "allocs_per_frame"]),
    ("Scene objects", "BM_PlaySceneFrame/0/0", ["objects"]),
]
for level in (0, 3, 14):
    rows.append((f"Career {level} played", f"BM_CareerLevelPlayed/{level}",
                 ["steady_mean_ms", "steady_allocs_per_frame", "worst_ms", "worst_at_s",
                  "worst_cpu_ms", "worst_cpu_at_s", "wake_ms",
                  "handover_ms", "win_ms", "leave_ms", "won"]))
for n in (0, 100, 400, 1600):
    rows.append((f"Quest +{n} creatures", f"BM_QuestCreatureScaling/{n}",
                 ["mean_ms", "allocs_per_frame"]))
rows.append((f"Scene load (median of {runs})", "BM_SceneLoad", ["first_load_ms", "reload_ms"]))
games = {side: os.path.join(os.path.dirname(b), "..", "app", "deltacroc")
         for side, b in bench_bins.items()}
if all(os.access(g, os.X_OK) for g in games.values()):
    samples = {"before": [], "after": []}
    for _ in range(runs):
        for side in ("before", "after"):
            v = quest_process_ms(games[side])
            if v is not None:
                samples[side].append(v)
    for side, table in (("before", before), ("after", after)):
        if samples[side]:
            table["QuestProcess"] = {
                "cpu_ms_per_frame": statistics.median(v[0] for v in samples[side]),
                "cpu_ms_per_frame_no_load": statistics.median(v[1] for v in samples[side])}
    rows.append((f"Quest headless (median of {runs})", "QuestProcess",
                 ["cpu_ms_per_frame", "cpu_ms_per_frame_no_load"]))

def fmt(v):
    if v is None:
        return "-"
    return f"{v:.4g}" if abs(v) < 1000 else f"{v:.0f}"

print(f"{'what':28} {'figure':24} {'before':>10} {'after':>10} {'ratio':>8}")
for title, name, keys in rows:
    b, a = before.get(name, {}), after.get(name, {})
    for k in keys:
        bv, av = b.get(k), a.get(k)
        # before / after for times: above 1 is faster
        ratio = f"{bv / av:.2f}x" if bv and av and "ms" in k.split("_") else ""
        print(f"{title:28} {k:24} {fmt(bv):>10} {fmt(av):>10} {ratio:>8}")
# Cost each extra creature adds in Quest: (frame with 1,600 extra - frame with none) / 1,600.
for side, t in (("before", before), ("after", after)):
    base, big = t.get("BM_QuestCreatureScaling/0"), t.get("BM_QuestCreatureScaling/1600")
    if base and big:
        print(f"{'Quest per extra creature':28} {'us (' + side + ')':24} "
              f"{fmt((big['mean_ms'] - base['mean_ms']) * 1000 / 1600):>10}")
# The crowd's frame over repeated runs: median, then the spread (least and most).
crowd = {side: [load(f"{out}/{side}_crowd_{i}.json")["BM_QuestCreatureScaling/1600"]["mean_ms"]
                for i in range(1, crowd_runs + 1)] for side in ("before", "after")}
if crowd_runs:
    mb, ma = statistics.median(crowd["before"]), statistics.median(crowd["after"])
    print(f"{'Quest +1600, ' + str(crowd_runs) + ' runs':28} {'mean_ms median':24} {fmt(mb):>10} "
          f"{fmt(ma):>10} {mb / ma:>7.2f}x")
    for side in ("before", "after"):
        v = crowd[side]
        print(f"{'':28} {'spread (' + side + ')':24} {fmt(min(v)) + '..' + fmt(max(v)):>21}")
EOF
