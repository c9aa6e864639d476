#!/usr/bin/env bash
# Runs the two-process cases (a start during Roll Out and during Mothball, Roll Out against Roll Out,
# Mothball against Roll Out of the same aircraft, two ASSIGNs of one aircraft) at many more instants
# than the test suite does, and prints each case's figures: runs, instants, how often the second
# command succeeded, files or own panels lost.
#
#   bench/two_avimors.sh [INSTANTS] [BUILD_FOLDER]     (defaults: 100, build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
instants=${1:-100}
build=${2:-build}
AVIMOR_RACE_INSTANTS=$instants "$root/$build/tests/test_two_avimors" | grep -E '^two Avimors|^\[  (PASSED|FAILED)'
AVIMOR_RACE_INSTANTS=$instants "$root/$build/tests/test_cli_folder_owner" --gtest_filter='*ManyInstants*' |
  grep -E '^two ASSIGNs|^\[  (PASSED|FAILED)'
