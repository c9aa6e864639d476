#!/usr/bin/env bash
# Builds Avimor and starts it. With no simulator in $WINEPREFIX (or ~/.wine) it starts on the
# demo installation, made under build/demo.
set -euo pipefail
cd "$(dirname "$0")"
root=$PWD
tools/install-deps
tools/build build

prefix=${WINEPREFIX:-$HOME/.wine}
if ! build/cli/avimor-cli sims 2>/dev/null | cut -f2 | grep -q 1; then
  echo "No simulator found in $prefix: using the demo installation."
  python3 tools/make-demo.py build/demo
  export WINEPREFIX=$PWD/build/demo/prefix
  export XDG_CONFIG_HOME=$PWD/build/demo/config
  cd build/demo
fi
exec "$root/build/ui/avimor" "$@"
