#!/usr/bin/env bash
# Builds Avimor and starts it. With no simulator in $WINEPREFIX (or ~/.wine) it starts on the
# demo installation, made anew under build/demo.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
cd "$root"
tools/install-deps
# Only what is started here: the window, and avimor-cli to look for simulators. ./test.sh builds
# the rest.
tools/build build --target avimor --target avimor-cli

installed=$("$root/build/cli/avimor-cli" sims 2>/dev/null | cut -f2 | grep -cx 1 || true)
if [[ $installed -eq 0 ]]; then
  demo=$root/build/demo
  echo "No simulator found in ${WINEPREFIX:-$HOME/.wine}: starting on the demo installation in $demo."
  python3 tools/make-demo.py "$demo" >/dev/null
  export WINEPREFIX=$demo/prefix XDG_CONFIG_HOME=$demo/config
  # The demo's stand-in programs need neither .NET nor a browser engine: no Mono or Gecko prompt
  # when the first Start has wine set up the demo prefix.
  export WINEDLLOVERRIDES=${WINEDLLOVERRIDES-mscoree,mshtml=}
fi
exec "$root/build/ui/avimor"
