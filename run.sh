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
installed=$( (cd "$scratch" && "$cli" sims 2>/dev/null) | cut -f2 | grep -cx 1 || true)
rm -rf "$scratch"
if [[ $installed -eq 0 ]]; then
  demo=$root/build/demo
  echo "No simulator found in ${WINEPREFIX:-$HOME/.wine}: starting on the demo installation in $demo."
  python3 tools/make-demo.py "$demo" >/dev/null
  export WINEPREFIX=$demo/prefix XDG_CONFIG_HOME=$demo/config
  # The demo's stand-in programs need neither .NET nor a browser engine: no Mono or Gecko prompt
  # when the first Start has wine set up the demo prefix.
  export WINEDLLOVERRIDES=${WINEDLLOVERRIDES-mscoree,mshtml=}
  cd "$demo"
fi
exec "$root/build/ui/avimor"
