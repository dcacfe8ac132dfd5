#!/usr/bin/env bash
# mvconvert against the ffmpeg tool at identical settings, alternating the two sides, medians
# of the runs, each figure beside the physical limit of the same run (the tool's CPU seconds
# spread over every core, as a share of the tool's time):
#   1. a noisy 1920x1080 and a noisy 3840x2160 source (key frame every 5 s), one file each,
#      with the H.264/MP4, H.265/MKV and VP9/WebM profiles (101, 102, 103);
#   2. a mixed batch, 20 clips of 5 s and 2 long items of 1920x1080 (H.264 profile): one
#      mvconvert run against xargs -P4, -P8 and -P15 of the tool.
#
#   bench/speed/run_bench_speed.sh [BUILD_DIR=build] [RUNS=3]
# Lengths: LONG_HD (s, default 120), LONG_UHD (s, default 60); PROFILES (default
# "101 102 103"); SIZES (default "1920x1080 3840x2160"). A shorter run for a busy machine:
#   LONG_HD=30 LONG_UHD=15 bench/speed/run_bench_speed.sh build 1
set -euo pipefail
build="$(cd "${1:-build}" && pwd)"
runs="${2:-3}"
long_hd="${LONG_HD:-120}"
long_uhd="${LONG_UHD:-60}"
profiles="${PROFILES:-101 102 103}"
sizes="${SIZES:-1920x1080 3840x2160}"
mvconvert="$build/bin/mvconvert"
cores="$(nproc)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
# The benchmark's own settings and output folders, never the user's.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$HOME"

ff() { ffmpeg -hide_banner -loglevel error -nostdin -y "$@"; }
calc() { awk "BEGIN {print $*}"; }
median() { sort -g | awk '{v[NR]=$1} END {print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }
# Runs a command; appends "wall cpu" (seconds) to the file named first.
timed() {
  local into="$1"; shift
  /usr/bin/time -f "%e %U %S" -o "$work/time" "$@" > /dev/null
  awk '{print $1, $2 + $3}' "$work/time" >> "$into"
}

echo "making the sources..."
for size in $sizes; do
  length=$long_hd
  [ "$size" = 3840x2160 ] && length=$long_uhd
  ff -f lavfi -i "testsrc2=size=$size:rate=25,noise=alls=12:allf=t" \
    -f lavfi -i "sine=frequency=440:sample_rate=48000" -t "$length" -c:v libx264 \
    -preset veryfast -crf 20 -g 125 -pix_fmt yuv420p -c:a aac -b:a 128k -ac 2 "$work/src$size.mp4"
done

tool_video() { # profile
  case "$1" in
    101) echo -c:v libx264 -preset veryfast -c:a aac -b:a 128k -f mp4 ;;
    102) echo -c:v libx265 -preset fast -x265-params log-level=warning -c:a aac -b:a 160k \
           -f matroska ;;
    103) echo -c:v libvpx-vp9 -crf 32 -deadline good -cpu-used 4 -row-mt 1 -c:a libopus \
           -b:a 128k -f webm ;;
  esac
}
suffix() { case "$1" in 101) echo mp4 ;; 102) echo mkv ;; 103) echo webm ;; esac; }

# The engine's figures against the tool's: "ratio (limit)" from two files of "wall cpu".
compare() { # engine-file tool-file
  local me mt ct
  me=$(awk '{print $1}' "$1" | median)
  mt=$(awk '{print $1}' "$2" | median)
  ct=$(awk '{print $2}' "$2" | median)
  printf 'mvconvert %7.2f s   ffmpeg %7.2f s   ratio %.2f   physical limit %.2f\n' "$me" "$mt" \
    "$(calc "$me / $mt")" "$(calc "$ct / $cores / $mt")"
}

single() { # size profile
  local src="$work/src$1.mp4" e="$work/e$1$2" t="$work/t$1$2"
  : > "$e"; : > "$t"
  for r in $(seq 1 "$runs"); do
    for side in $(if ((r % 2)); then echo engine tool; else echo tool engine; fi); do
      if [ "$side" = engine ]; then
        rm -rf "$work/out"
        timed "$e" "$mvconvert" --convert --profile "$2" --output-dir "$work/out" "$src"
      else
        # shellcheck disable=SC2046
        timed "$t" ffmpeg -hide_banner -loglevel error -nostdin -y -i "$src" -map 0:v:0 \
          -map 0:a:0 -ar 48000 -ac 2 $(tool_video "$2") "$work/tool.$(suffix "$2")"
      fi
    done
  done
  printf '%-22s ' "$1 profile $2"
  compare "$e" "$t"
}

batch() {
  local clips="$work/clips" e="$work/ebatch" list="$work/list"
  mkdir -p "$clips"
  # Cut at the source's key frames, so each clip is the source's own stream.
  for i in $(seq -w 1 20); do
    ff -ss "$(( (10#$i - 1) % (long_hd / 5) * 5 ))" -i "$work/src1920x1080.mp4" -t 5 -c copy \
      "$clips/clip$i.mp4"
  done
  cp "$work/src1920x1080.mp4" "$clips/long1.mp4"
  cp "$work/src1920x1080.mp4" "$clips/long2.mp4"
  ls "$clips"/*.mp4 > "$list"
  : > "$e"
  local p
  for p in 4 8 15; do : > "$work/tbatch$p"; done
  for r in $(seq 1 "$runs"); do
    rm -rf "$work/out"
    timed "$e" "$mvconvert" --convert --profile 101 --output-dir "$work/out" "$clips"
    for p in 4 8 15; do
      rm -rf "$work/tool-out"; mkdir -p "$work/tool-out"
      # shellcheck disable=SC2016
      timed "$work/tbatch$p" xargs -P "$p" -I{} bash -c \
        'ffmpeg -hide_banner -loglevel error -nostdin -y -i "$1" -map 0:v:0 -map 0:a:0 \
           -c:v libx264 -preset veryfast -c:a aac -b:a 128k -ar 48000 -ac 2 -f mp4 \
           "$2/$(basename "$1")"' _ {} "$work/tool-out" < "$list"
    done
  done
  for p in 4 8 15; do
    printf '%-22s ' "batch vs xargs -P$p"
    compare "$e" "$work/tbatch$p"
  done
}

echo "cores: $cores, runs per side: $runs, load: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "lengths: ${long_hd} s at 1920x1080, ${long_uhd} s at 3840x2160"
for size in $sizes; do
  for profile in $profiles; do
    single "$size" "$profile"
  done
done
case " $sizes " in *" 1920x1080 "*) batch ;; esac
echo "load at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
