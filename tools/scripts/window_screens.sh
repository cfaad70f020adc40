#!/bin/sh
# Takes the screenshots of every window (English and Russian, 9:16 and 9:21) and of the
# house advertisement through the offscreen software renderer and keeps them in
# docs/screens/, reduced to 256 colours so the folder stays small. Needs a configured
# build folder (default build/windows) and ImageMagick.
#
#     tools/scripts/window_screens.sh [BUILD_DIR]
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/windows}
cmake --build "$build" --target tests_e2e
TURNUP_UPDATE_SCREENS=1 "$build/tests/tests_e2e" --gtest_filter='WindowScreens.ScreenshotsOfEveryWindow:HouseAdvertisementScreens.Screenshots'
for shot in "$root"/docs/screens/*.png; do
    convert "$shot" +dither -colors 256 "PNG8:$shot"
done
ls -l "$root/docs/screens"
