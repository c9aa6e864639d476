#!/usr/bin/env bash
# Takes a picture of the main window on the demo installation, with an aircraft selected:
#
#   tools/screenshot.sh [OUT.png [ENTRY [WIDTHxHEIGHT]]]
#
# OUT.png defaults to build/screenshot.png, ENTRY (an available aircraft's title) to the first one,
# the size to the window's own first size. An ENTRY that is not in the list fails, and no picture is
# written. The window is drawn on Qt's offscreen platform, so no display is needed; the picture is
# the window's client area with its menu bar, toolbar and status bar (the title bar belongs to the
# desktop's window manager), in the screen's own pixels (QT_SCALE_FACTOR=2 gives a picture twice as
# large, drawn sharp).
# It runs `avimor-pictures window`.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$root/build/screenshot.png}")
entry=${2:-}
size=${3:-}

tools=$root/tools
"$tools/build" build
cmake --build "$root/build" --target avimor-pictures

demo=$root/build/demo
python3 "$tools/make-demo.py" "$demo" >/dev/null
cd "$demo"
rm -f "$out"
if ! WINEPREFIX=$demo/prefix XDG_CONFIG_HOME=$demo/config QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} \
  "$root/build/ui/avimor-pictures" window "$out" "$entry" ${size:+"$size"}; then
  echo "screenshot: no picture taken" >&2
  exit 1
fi
echo "$out"
