#!/usr/bin/env bash
# mvconvert against the ffmpeg tool at identical settings (the default profile: libx264
# preset veryfast at its default quality, AAC 128 kbit/s 48 kHz stereo, MP4), alternating
# the two sides, medians of the runs:
#   1. a 30 s 3840x2160 and a 30 s 1920x1080 H.264 source, one file each;
#   2. 24 short clips: one mvconvert --convert run against four ffmpeg processes side by side;
#   3. the resident memory of a task list with 1,000 and 3,000 rows (bench_addfiles).
#
#   bench/speed/run_bench_speed.sh [BUILD_DIR=build] [RUNS=3]
set -euo pipefail
build="$(cd "${1:-build}" && pwd)"
runs="${2:-3}"
mvconvert="$build/bin/mvconvert"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
# The benchmark's own settings and output folders, never the user's.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$HOME"

ff() { ffmpeg -hide_banner -loglevel error -nostdin -y "$@"; }
now() { date +%s.%N; }
calc() { awk "BEGIN {print $*}"; }
median() { sort -g | awk '{v[NR]=$1} END {print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }

echo "making the sources..."
# A keyframe every 250 frames, as cameras and most downloads have them.
for size in 3840x2160 1920x1080; do
  ff -f lavfi -i "testsrc2=size=$size:rate=25" -f lavfi -i "sine=frequency=440:sample_rate=48000" \
    -t 30 -c:v libx264 -preset ultrafast -g 250 -pix_fmt yuv420p -c:a aac -b:a 128k -ac 2 \
    "$work/src$size.mp4"
done
mkdir -p "$work/clips"
ff -f lavfi -i "testsrc2=size=640x360:rate=25" -f lavfi -i "sine=frequency=440:sample_rate=48000" \
  -t 6 -c:v libx264 -preset ultrafast -g 50 -pix_fmt yuv420p -c:a aac -b:a 128k -ac 2 \
  "$work/clip.mp4"
for i in $(seq -w 1 24); do cp "$work/clip.mp4" "$work/clips/clip$i.mp4"; done

tool_args() { # source target
  echo -i "$1" -map 0:v:0 -map 0:a:0 -c:v libx264 -preset veryfast -pix_fmt yuv420p \
    -c:a aac -b:a 128k -ar 48000 -ac 2 -f mp4 "$2"
}

run_engine() { # out-dir paths...
  local out="$1"; shift
  rm -rf "$out"
  "$mvconvert" --convert --profile 101 --output-dir "$out" "$@" > /dev/null
}

single() { # size
  local src="$work/src$1.mp4" e=() t=()
  for r in $(seq 1 "$runs"); do
    for side in $(if ((r % 2)); then echo engine tool; else echo tool engine; fi); do
      local start; start=$(now)
      if [ "$side" = engine ]; then
        run_engine "$work/out-engine" "$src"
        e+=("$(calc "$(now) - $start")")
      else
        # shellcheck disable=SC2046
        ff $(tool_args "$src" "$work/tool.mp4")
        t+=("$(calc "$(now) - $start")")
      fi
    done
  done
  local me mt
  me=$(printf '%s\n' "${e[@]}" | median); mt=$(printf '%s\n' "${t[@]}" | median)
  printf '%-28s mvconvert %6.2f s   ffmpeg %6.2f s   ratio %.2f\n' "$1 30 s transcode" "$me" "$mt" \
    "$(calc "$me / $mt")"
}

clips() {
  local e=() t=()
  for r in $(seq 1 "$runs"); do
    for side in $(if ((r % 2)); then echo engine tool; else echo tool engine; fi); do
      local start; start=$(now)
      if [ "$side" = engine ]; then
        run_engine "$work/out-clips" "$work/clips"
        e+=("$(calc "$(now) - $start")")
      else
        rm -rf "$work/tool-clips"; mkdir -p "$work/tool-clips"
        # shellcheck disable=SC2016
        ls "$work/clips"/*.mp4 | xargs -P 4 -I{} bash -c \
          'ffmpeg -hide_banner -loglevel error -nostdin -y -i "$1" -map 0:v:0 -map 0:a:0 \
             -c:v libx264 -preset veryfast -pix_fmt yuv420p -c:a aac -b:a 128k -ar 48000 \
             -ac 2 -f mp4 "$2/$(basename "$1")"' _ {} "$work/tool-clips"
        t+=("$(calc "$(now) - $start")")
      fi
    done
  done
  local me mt
  me=$(printf '%s\n' "${e[@]}" | median); mt=$(printf '%s\n' "${t[@]}" | median)
  printf '%-28s mvconvert %6.2f s   4 x ffmpeg %6.2f s   ratio %.2f\n' "24 clips of 6 s, 640x360" \
    "$me" "$mt" "$(calc "$me / $mt")"
}

echo "cores: $(nproc), runs per side: $runs"
single 3840x2160
single 1920x1080
clips
for rows in 1000 3000; do
  printf '%-28s %s\n' "task list, $rows rows" \
    "$("$build/bin/bench_addfiles" "$rows" 2>/dev/null | grep 'per row' | sed 's/resident memory //')"
done
