#!/usr/bin/env bash
# Makes 100 short media files (once) and runs bench_probe over them.
#   run_bench_probe.sh <build dir> [work dir] [rounds]
set -euo pipefail
build="${1:?build dir}"
work="${2:-$build/bench-probe-media}"
rounds="${3:-3}"
FF=(ffmpeg -hide_banner -loglevel error -nostdin -y)

mkdir -p "$work"
if [ "$(find "$work" -type f | wc -l)" -lt 100 ]; then
  echo "making 100 files in $work"
  for i in $(seq -w 0 99); do
    case $((10#$i % 5)) in
      0) "${FF[@]}" -f lavfi -i "testsrc2=size=640x360:rate=25" -f lavfi -i "sine=f=$((300 + 10#$i))" \
           -t 2 -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac -shortest "$work/f$i.mp4" ;;
      1) "${FF[@]}" -f lavfi -i "testsrc2=size=320x240:rate=30" -f lavfi -i "sine=f=440" \
           -t 2 -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a libmp3lame -shortest "$work/f$i.mkv" ;;
      2) "${FF[@]}" -f lavfi -i "testsrc2=size=720x576:rate=25" -f lavfi -i "sine=f=550" \
           -t 2 -c:v mpeg2video -b:v 4M -c:a mp2 -shortest "$work/f$i.mpg" ;;
      3) "${FF[@]}" -f lavfi -i "testsrc2=size=1280x720:rate=25" -t 2 -c:v mpeg4 -q:v 4 \
           "$work/f$i.avi" ;;
      4) "${FF[@]}" -f lavfi -i "sine=f=660" -t 3 -c:a libmp3lame -b:a 128k "$work/f$i.mp3" ;;
    esac
  done
fi
QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" "$build/bin/bench_probe" "$work" "$rounds"
