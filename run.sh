#!/usr/bin/env bash
# Builds Avimor and starts it. With no simulator in $WINEPREFIX (or ~/.wine) it starts on the
# demo installation, made anew under build/demo.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
cd "$root"
tools/install-deps
tools/build build

cli=$root/build/cli/avimor-cli

# Looking at the simulators loads the settings, which creates default archive folders in the
# working folder: look from a scratch folder so that nothing lands here.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
if ! (cd "$scratch" && "$cli" sims 2>/dev/null) | cut -f2 | grep -qx 1; then
  demo=$root/build/demo
  echo "No simulator found in ${WINEPREFIX:-$HOME/.wine}: starting on the demo installation in $demo."
  python3 tools/make-demo.py "$demo" >/dev/null
  export WINEPREFIX=$demo/prefix XDG_CONFIG_HOME=$demo/config
  cd "$demo"
fi
"$cli" sims
