#!/usr/bin/env bash
# Checks that the C and C++ files are formatted as .clang-format says, builds Avimor and runs every
# test once in build/ (whose sources clang-tidy then reads, tools/check-tidy), builds what does
# without the window in build-no-window/ (no Qt at all), then checks its Debian package and staged
# install (tools/check-package --quick; the install into a fresh root is tools/check-package's
# alone), runs every test once more under AddressSanitizer and UndefinedBehaviorSanitizer in
# build-asan/, then each fuzz target for a short while (build-fuzz/). Warnings are errors in every
# build (tools/build). Exits non-zero on any failure, a fuzzer's crash included.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

echo "== formatting"
tools/check-format
echo "== build"
tools/build build
echo "== tests"
ctest --test-dir build --output-on-failure -j "$jobs"
echo "== clang-tidy"
tools/check-tidy build
echo "== build without the window"
# Qt may not even be looked for: platform, core, avimor-cli and their tests do without it (and
# CMake, seeing nobody look, would call the setting unused).
tools/build build-no-window -DAVIMOR_BUILD_UI=OFF -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON --no-warn-unused-cli
if readelf -d build-no-window/cli/avimor-cli | grep -q 'NEEDED.*libQt'; then
  echo "avimor-cli links Qt" >&2
  exit 1
fi
echo "== package"
tools/check-package --quick build

echo "== build with sanitizers"
tools/build build-asan -DAVIMOR_SANITIZE=ON
echo "== tests with sanitizers"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

# A short run on every test; longer ones: tools/run-fuzzers SECONDS.
echo "== fuzzing the picture decoders and the readers of configuration, registry, zip files and downloads"
tools/run-fuzzers 20 bmp decode
tools/run-fuzzers 12 aircraft_cfg panel_cfg registry zip_listing download_contents livery_note fsx_cfg
