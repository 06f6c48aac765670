#!/bin/sh
# Screenshot smoke test of the desktop frontend: runs the game under Xvfb with Mesa's software
# GL, takes screenshots at fixed game times and checks their size, that they are not flat and
# that the play interface sits where it should; a few frames are drawn on an OpenGL ES 3.0
# context as well and compared with the GL 3.3 core ones.
#   screenshot_smoke.sh DELTACROC SHOTCHECK WORKDIR
# Exit status 77 (skipped) when xvfb-run is not installed.
set -eu
game=$1
check=$2
work=$3

if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run is not installed: skipped"
  exit 77
fi
export LIBGL_ALWAYS_SOFTWARE=1
rm -rf "$work"
mkdir -p "$work"

shoot() {  # NAME ARGS...: a screenshot in a fresh data folder
  name=$1
  shift
  xvfb-run -a -s "-screen 0 1280x720x24" "$game" --data-dir "$work/data-$name" \
    --screenshot "$work/$name.png" "$@"
}

# The play interface over the lake-side level: bite, fire and zoom buttons bottom right, the
# health bar top left, the timer top centre, the minimap top right, sky above the horizon.
shoot play --scene FrontendCheck --set CurrentMode=2 --at 1.5
"$check" "$work/play.png" 1280x720 \
  bite:1150,555,40,20:DB382E:30 \
  fire:990,605,40,15:FF8C1A:30 \
  zoom:1175,430,30,12:3F8CF2:35 \
  health:30,30,80,20:4DD94D:30 \
  timer:520,30,30,15:3E494B:30 \
  minimap:1090,150,30,20:426741:35 \
  sky:850,5,150,15:B5D2F0:35 \
  grass:100,450,150,80:8DC65F:35

# The phones' flavour: the same frame on an OpenGL ES 3.0 context (--gl es) matches the GL 3.3
# core one. Under Mesa's software GL no pixel was seen more than 2 levels apart; at most 0.1 % of
# the pixels may differ by more than 4, so a missing pass or a wrong colour still fails.
same_on_es() {  # SHOT: compares SHOT.png with SHOT-es.png
  "$check" --compare "$work/$1.png" "$work/$1-es.png" 4 0.1
}
shoot play-es --scene FrontendCheck --set CurrentMode=2 --at 1.5 --gl es
same_on_es play

# A preset store key reaches the scene: the full-screen loading cover is drawn over everything.
shoot overlay --scene FrontendCheck --set FrontendOverlay=1 --at 0.5
"$check" "$work/overlay.png" 1280x720 \
  top:0,0,1280,40:325591:20 \
  bite-covered:1150,555,40,20:0F1A34:25

# The real play scene at three screen shapes (16:9, a 19.5:9 phone held sideways, portrait):
# Career levels 0, 3, 8 and 14, Quest play and the first-play tutorial. Every shot must show the
# HUD skin in its place: the health bar and its heart top left, the bite and fire buttons bottom
# right, the move stick bottom left and the round minimap top right; the Career clock, the
# Quest level badge and the tutorial's panel where they appear; the sandbox's bottom banner
# (fill by default) at the bottom centre with no bite or fire button showing past its top edge.
px() {  # AX AY X Y W H: a region in reference pixels from an anchor point, in screen pixels
  awk -v W="$W" -v H="$H" -v ax="$1" -v ay="$2" -v x="$3" -v y="$4" -v w="$5" -v h="$6" 'BEGIN {
    s = sqrt(W / 1280 * H / 720); w *= s; h *= s
    printf "%d,%d,%d,%d", ax * W + x * s, ay * H + y * s, w < 1 ? 1 : w, h < 1 ? 1 : h }'
}
play_shot() {  # NAME EXTRA-CHECKS -- ARGS...: one play shot at W x H with the HUD checks
  name=$1
  extra=$2
  shift 2
  xvfb-run -a -s "-screen 0 2400x1200x24" "$game" --data-dir "$work/data-$name" \
    --width "$W" --height "$H" --screenshot "$work/$name.png" "$@"
  # shellcheck disable=SC2086
  "$check" "$work/$name.png" "${W}x${H}" \
    health:"$(px 0 0 80 33 40 14)":4DD157:40 \
    heart:"$(px 0 0 38 44 10 8)":EB3241:40 \
    bite:"$(px 1 1 -186 -170 12 50)":CC2626:35 \
    fire:"$(px 1 1 -334 -170 12 40)":F2731F:35 \
    stick:"$(px 0 1 130 -165 20 14)":F5F5EB:40 \
    minimap:"$(px 1 0 -195 176 10 10)":2B6054:50 \
    banner:"$(banner 0 25 320 8)":FAF6DC:30 \
    past-banner-bite:"$(banner -1 -6 322 5)":!CC2626:45 \
    past-banner-fire:"$(banner -1 -6 322 5)":!F2731F:45 \
    $extra
}
banner() {  # DX DY W H: a strip from the bottom banner's top-left corner (320x50 at the bottom
  # centre, the sandbox's), in screen pixels; above the banner, no button may show past its edge
  awk -v W="$W" -v H="$H" -v dx="$1" -v dy="$2" -v w="$3" -v h="$4" 'BEGIN {
    bw = W < 320 ? W : 320; x = (W - bw) / 2 + dx; if (x < 0) x = 0
    if (x + w > W) w = W - x
    printf "%d,%d,%d,%d", x, H - 50 + dy, w, h }'
}
career="--scene CareerAndQuestMode --set CurrentMode=2 --set FirstTimeRun=1 --set SecondTimeRun=1"
quest="--scene CareerAndQuestMode --set CurrentMode=0 --set FirstTimeRun=1 --set SecondTimeRun=1"
for size in 1280x720 2340x1080 480x720; do
  W=${size%x*}
  H=${size#*x}
  clock="clock:$(px 0.5 0 -78 44 6 6):FAFAFA:45"
  badge="badge:$(px 0.5 0 -146 22 8 6):3380E6:45"
  [ "$W" -lt 1000 ] && badge="badge:$(px 0.5 0 -58 22 8 6):3380E6:45"
  for level in 0 3 8 14; do
    # shellcheck disable=SC2086
    play_shot "career$level-$size" "$clock" $career --set CareerLevelSelct=$level --at 9
  done
  # shellcheck disable=SC2086
  play_shot "quest-$size" "$badge" $quest --at 4
  play_shot "tutorial-$size" "panel:$(px 0.5 0.5 -330 -195 40 16):EDEDDB:35" \
    --scene CareerAndQuestMode --set CurrentMode=2 --set CareerLevelSelct=0 --at 9
done
# A real Career level on ES 3.0, with the HUD checks and against its GL 3.3 core shot.
W=1280
H=720
# shellcheck disable=SC2086
play_shot career3-1280x720-es "clock:$(px 0.5 0 -78 44 6 6):FAFAFA:45" $career \
  --set CareerLevelSelct=3 --at 9 --gl es
same_on_es career3-1280x720
# The ad banner (sandbox networks, fill by default) in the free strip at the bottom centre.
"$check" "$work/quest-1280x720.png" 1280x720 banner:486,680,20,30:FAF6DC:30

# The splash on a first start: the consent popup with its two buttons over the title art.
shoot splash --scene Splash --at 2
"$check" "$work/splash.png" 1280x720 \
  popup:300,180,80,30:EBE6D5:25 \
  privacy:340,460,60,20:3A82E6:35 \
  accept:680,460,60,20:40B84D:35

# The splash once consent was given: the title band, the crocodile on its sand bank in the lake,
# the loading bar full (above the bottom banner's strip).
shoot splash-title --scene Splash --set GdprPopup=1 --at 2
"$check" "$work/splash-title.png" 1280x720 \
  band:60,60,100,20:31495C:25 \
  croc:640,480,30,15:548542:35 \
  water:100,600,100,40:4AB1F8:35 \
  loaded:300,600,200,12:40B84D:30

# The level-complete screen of a Career win: the bonus meter's 4000 band, the claim button and
# the three exits; and of a Destruction win with a full skin bar. Without ads: the screen's
# interstitial covers it from 2.3 s (its own shot follows).
shoot complete --scene LvlCompScene --set CurrentMode=2 --ads nofill --at 3
"$check" "$work/complete.png" 1280x720 \
  coin:440,170,30,30:EEC44D:35 \
  band4000:560,350,60,20:F1BB29:35 \
  claim:560,479,40,8:40B84D:35 \
  menu:200,610,40,15:DB382E:35 \
  replay:520,610,40,15:3A82E6:35 \
  next:840,610,40,15:40B84D:35

shoot complete-skin --scene LvlCompScene --set CurrentMode=1 --set fillamountsave=1.0 \
  --ads nofill --at 3
"$check" "$work/complete-skin.png" 1280x720 \
  bar:330,365,100,20:FAC229:35 \
  claim:560,479,40,8:40B84D:35

# The same screen with the sandbox ads: the interstitial's test-ad card over it.
shoot complete-ad --scene LvlCompScene --set CurrentMode=2 --at 3
"$check" "$work/complete-ad.png" 1280x720 \
  card:600,420,60,30:225C3C:20

# The level-failed screen: its message card and the three exits (without its interstitial).
shoot failed --scene LvlFailScene --ads nofill --at 2
"$check" "$work/failed.png" 1280x720 \
  card:300,300,40,20:20252C:25 \
  menu:200,610,40,15:DB382E:35 \
  replay:520,610,40,15:40B84D:35 \
  more:840,610,40,15:8C50DC:40
# The main menu's screens, reached with taps on their buttons (a finished daily ladder keeps its
# panel shut unless the shot is of it): the main screen, the skin screen, the mode screen, the
# Career level map, the daily reward, the loading cover, achievements, rating, settings, quit.
menu() {  # NAME ARGS...: a shot of the menu scene (no ads: its transitions show interstitials)
  name=$1
  shift
  shoot "$name" --scene MainMenu --ads nofill "$@"
}
done7="--set RewardDay=7"
menu menu-main $done7 --at 3.5
"$check" "$work/menu-main.png" 1280x720 \
  play:940,590,80,20:68C66D:35 \
  quit:60,620,60,10:C5372E:35 \
  settings:60,200,60,8:737985:35
menu menu-skin $done7 --tap PlayBttn@3 --at 7.2
"$check" "$work/menu-skin.png" 1280x720 \
  select:960,530,80,12:43AB48:35 \
  attack:935,262,60,6:DB3D33:35 \
  previous:215,345,30,10:7CA8E3:35 \
  pedestal:500,470,100,15:646B86:35
menu menu-mode $done7 --set CareerLevelLocked=3 --tap PlayBttn@3 --tap SkinselctBttn@7.5 --at 12.3
"$check" "$work/menu-mode.png" 1280x720 \
  career:160,540,60,20:40AA45:35 \
  career-picture-water:145,425,30,30:4AAEE3:40 \
  destruction-picture-sand:700,455,50,15:FFFFC6:40 \
  quest-locked:900,420,40,20:1E2C2E:35
menu menu-career $done7 --set CareerLevelLocked=6 --tap PlayBttn@3 --tap SkinselctBttn@7.5 \
  --tap CareerMode@11.5 --at 16
"$check" "$work/menu-career.png" 1280x720 \
  passed:215,255,40,20:50AE55:35 \
  current:835,440,40,20:F3AB2D:35 \
  unlock:630,410,40,15:7F5BCC:35 \
  badge:240,455,30,8:EB724F:35
menu menu-daily --at 3.5
"$check" "$work/menu-daily.png" 1280x720 \
  day1:245,300,80,10:FFC72E:35 \
  locked:590,300,80,10:9EA3B3:35 \
  claim:430,525,60,12:40AA45:35
menu menu-loading --at 1
"$check" "$work/menu-loading.png" 1280x720 top:0,0,1280,40:173324:20
menu menu-achievements $done7 --set CareerLevelLocked=5 --set firstAchievement=1 \
  --tap AchievementsBttn@3 --at 3.5
"$check" "$work/menu-achievements.png" 1280x720 \
  claim:870,222,40,8:40AA45:35 \
  done:880,140,20,20:80C789:35
menu menu-rating $done7 --tap RateBttn@3 --tap Star3@3.3 --at 3.6
"$check" "$work/menu-rating.png" 1280x720 \
  star0:425,370,12,12:FFD126:35 \
  star4:845,370,12,12:595E6B:35 \
  rate:440,495,60,10:48AD4C:35
menu menu-settings $done7 --tap SettingsBttn@3 --at 3.5
"$check" "$work/menu-settings.png" 1280x720 \
  on:600,300,40,10:56B45B:35 \
  off:760,300,40,10:CE574F:35
menu menu-quit $done7 --tap QuitBttn@3 --at 3.5
"$check" "$work/menu-quit.png" 1280x720 \
  yes:470,430,40,10:DE4E45:35 \
  no:710,430,40,10:52C157:35

# A phone-like screen keeps the menus' full height: the quit button and the skin screen's select
# button stay on screen at 2340x1080.
wide() {  # NAME ARGS...: a 2340x1080 shot of the menu scene
  name=$1
  shift
  xvfb-run -a -s "-screen 0 2340x1080x24" "$game" --data-dir "$work/data-$name" --width 2340 \
    --height 1080 --screenshot "$work/$name.png" --scene MainMenu --ads nofill "$@"
}
wide menu-main-wide $done7 --at 3.5
"$check" "$work/menu-main-wide.png" 2340x1080 \
  play:1800,880,100,20:47BD4D:35 \
  quit:80,920,80,10:C5372E:35
wide menu-skin-wide $done7 --tap PlayBttn@3 --at 7.2
"$check" "$work/menu-skin-wide.png" 2340x1080 \
  select:1820,815,60,10:40AA45:35 \
  next:1440,515,30,10:4687DE:35
