#!/bin/sh
# Screenshots of every menu screen, popup, the splash and both result screens at four screen
# shapes (16:9, a 19.5:9 phone held sideways, 2:3 and a 390x844 phone in portrait) with the
# sandbox's bottom banner shown (the result screens are shot before theirs comes), for a person
# to look at; each is checked for its size, for the banner in its strip and for no button colour
# showing in the strip just above the banner. The layout itself (nothing under the banner, off
# screen or overlapping) is the unit tests' job.
#   menu_shots.sh DELTACROC SHOTCHECK WORKDIR [SIZE ...]
# Exit status 77 (skipped) when xvfb-run is not installed.
set -eu
game=$1
check=$2
work=$3
shift 3
sizes=${*:-"1280x720 2340x1080 480x720 390x844"}

if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run is not installed: skipped"
  exit 77
fi
export LIBGL_ALWAYS_SOFTWARE=1
rm -rf "$work"
mkdir -p "$work"
failed=0

# The banner strip (320x50 at the bottom centre) and a band just above it.
strip() {  # DY H: a strip across the banner's width, DY from its top edge
  awk -v W="$W" -v H="$H" -v dy="$1" -v h="$2" 'BEGIN {
    bw = W < 320 ? W : 320; printf "%d,%d,%d,%d", (W - bw) / 2 + 2, H - 50 + dy, bw - 4, h }'
}
shot() {  # NAME ARGS...: one shot at W x H with the banner, and its checks
  name=$1-${W}x$H
  shift
  xvfb-run -a -s "-screen 0 2400x1200x24" "$game" --data-dir "$work/data-$name" \
    --width "$W" --height "$H" --screenshot "$work/$name.png" "$@" >"$work/$name.log" 2>&1 || {
    echo "FAILED to shoot $name (see $work/$name.log)"
    failed=1
    return
  }
  if [ -n "${nobanner:-}" ]; then  # a result screen's banner comes later than its shot
    "$check" "$work/$name.png" "${W}x${H}" || failed=1
    return
  fi
  "$check" "$work/$name.png" "${W}x${H}" \
    banner:"$(strip 25 8)":FAF6DC:30 \
    above-green:"$(strip -6 5)":!40AA45:30 \
    above-red:"$(strip -6 5)":!DB382E:30 || failed=1
}

done7="--set RewardDay=7"
# The menus with slow ads: no interstitial is ready for the screens' transitions, and the banner
# is up from about 11 s.
menu="--scene MainMenu --ads slow"
for size in $sizes; do
  W=${size%x*}
  H=${size#*x}
  # shellcheck disable=SC2086
  {
    shot splash --scene Splash --at 2
    shot splash-title --scene Splash --set GdprPopup=1 --at 2
    shot menu-main $menu $done7 --at 12.5
    shot menu-daily $menu --at 12.5
    shot menu-settings $menu $done7 --tap SettingsBttn@12 --at 12.5
    shot menu-quit $menu $done7 --tap QuitBttn@12 --at 12.5
    shot menu-achievements $menu $done7 --set CareerLevelLocked=5 --tap AchievementsBttn@12 \
      --at 12.5
    shot menu-rating $menu $done7 --tap RateBttn@12 --at 12.6
    shot menu-skin $menu $done7 --tap PlayBttn@3 --at 12.5
    shot menu-mode $menu $done7 --set CareerLevelLocked=3 --tap PlayBttn@3 --tap SkinselctBttn@7.5 \
      --at 12.5
    shot menu-career $menu $done7 --set CareerLevelLocked=6 --tap PlayBttn@3 \
      --tap SkinselctBttn@7.5 --tap CareerMode@11.5 --at 16
    shot menu-destruction $menu $done7 --set CareerLevelLocked=4 --set DestructionModeUnlock=1 \
      --tap PlayBttn@3 --tap SkinselctBttn@7.5 --tap DestructionMode@11.5 --at 16
    nobanner=1
    shot complete --scene LvlCompScene --set CurrentMode=2 --at 1
    shot complete-skin --scene LvlCompScene --set CurrentMode=1 --set fillamountsave=0.5 --at 1
    shot failed --scene LvlFailScene --at 1
    nobanner=
  }
done
echo "shots in $work"
exit $failed
