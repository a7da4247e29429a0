#!/usr/bin/env bash
# Cross-builds the game for Windows (scripts/windows.sh) and proves it under
# Wine, in a Wine prefix made afresh in build-windows/wine for this run:
#   1. (before Wine) the zip taken apart: its files, NOTICE.txt, and the
#      program's icon, version, manifest and DLLs, and the README's sizes of
#      the packages against the files made (test_exe_resources.py);
#   2. the unit and scenario test programs built for Windows;
#   3. the whole end-to-end game of the desktop (tests/e2e/test_play.py)
#      played with lumeko.exe through Wine on an Xvfb of its own, and its
#      message boxes opened and closed (tests/e2e/test_boxes.py), and a
#      round played by keys alone, muted and on the full screen
#      (tests/e2e/test_keys.py), and large coin totals read back by OCR
#      (tests/e2e/test_celebration.py --totals-only);
#   4. the installer's pages and their pictures; the installer run silently
#      for everyone and for one user, the game played from its shortcuts
#      (at 96 dpi, and at 192 dpi at twice the size), the uninstaller run by
#      the list's quiet command line, nothing left (test_windows_installer.py);
#   5. the menus and icons of whoever runs the tests left as they were (Wine
#      runs with its menu builder off, in build-windows/home).
# The end-to-end game's screenshots, logs and audio are kept in
# build-windows/e2e-play. Every failure ends the run.
#
#   scripts/test-windows.sh [--prepare | --play]
#
# --prepare does what measures no time: the build, the zip's check and the
# new Wine prefix (scripts/test.sh runs it in the background beside the
# Linux tests); --play runs the rest, on a build and a prefix so prepared.
# Without an option it does both.
set -euo pipefail
cd "$(dirname "$0")/.."
prepare=true play=true
case "${1:-}" in
  "") ;;
  --prepare) play=false ;;
  --play) prepare=false ;;
  *) echo "usage: $0 [--prepare | --play]" >&2; exit 2 ;;
esac
# The tests' Python is Debian's, with the python3-numpy the install step
# brings; a python3 of another installation first on the PATH would lack it.
python=/usr/bin/python3
export PYTHONDONTWRITEBYTECODE=1
$prepare && scripts/windows.sh
[[ -f build-windows/CMakeCache.txt ]] || { echo "test-windows.sh: nothing is built in build-windows; build it with $0 --prepare" >&2; exit 1; }
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-windows/CMakeCache.txt)
zip=$PWD/build-windows/lumeko-$version-windows-x64.zip installer=$PWD/build-windows/lumeko-$version-windows-x64.exe
for package in "$zip" "$installer"; do
  [[ -f "$package" ]] || { echo "test-windows.sh: $package is missing; build it with $0 --prepare" >&2; exit 1; }
done

if $prepare; then
  echo "== The zip and the program file in it"
  "$python" tests/e2e/test_exe_resources.py --zip "$zip" --icon packaging/windows/lumeko.ico \
    --window-icon assets/icon.ico --version "$version" --installer "$installer" --readme README.md
fi

# Wine runs in a home of its own with its menu builder off, so that no menu
# entry, icon or file of the game reaches the home of whoever runs the tests;
# the run ends by checking that their menus and icons are as they were.
user_places=("${XDG_DATA_HOME:-$HOME/.local/share}/applications" "${XDG_CONFIG_HOME:-$HOME/.config}/menus"
             "${XDG_DATA_HOME:-$HOME/.local/share}/icons")
list_places() { find "${user_places[@]}" -printf '%p %y %s %T@\n' 2>/dev/null | sort || true; }
user_places_before=$(list_places)
check_user_places() {
  echo "== The user's menus and icons, as they were before the run"
  if [[ "$(list_places)" != "$user_places_before" ]]; then
    echo "test-windows.sh: the run changed ${user_places[*]}:" >&2
    diff <(echo "$user_places_before") <(list_places) >&2 || true
    exit 1
  fi
}
export HOME=$PWD/build-windows/home
export XDG_DATA_HOME=$HOME/.local/share XDG_CONFIG_HOME=$HOME/.config XDG_CACHE_HOME=$HOME/.cache
export WINEPREFIX=$PWD/build-windows/wine WINEARCH=win64 WINEDEBUG=-all
# No .NET and no browser engine: the game needs neither, and Wine would
# otherwise offer to download them.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver64)

# Ends this run's Wine: its wineserver and every program it keeps, such as
# the desktop process that holds the display the last program had. Each step
# starts its own, on its own display.
end_wine() { "$wineserver" -k 2>/dev/null || true; }
trap end_wine EXIT

if $prepare; then
  rm -rf "$WINEPREFIX" "$HOME"
  mkdir -p "$HOME"
  echo "== A Wine prefix of this run's own"
  "$wine" wineboot --init >/dev/null 2>&1
  "$wineserver" -w
fi
if ! $play; then
  check_user_places
  exit 0
fi
[[ -f "$WINEPREFIX/system.reg" ]] || { echo "test-windows.sh: no Wine prefix in $WINEPREFIX; make it with $0 --prepare" >&2; exit 1; }

# The tests' two programs, one right after the other, under a server that
# stays until the step ends: one that went away by itself, 3 s after the
# first program, could meet the second half gone ("wine client error:
# recvmsg: Connection reset by peer").
"$wineserver" -p

echo "== The unit and scenario tests under Wine"
"$wine" build-windows/unit_tests.exe --gtest_brief=1
"$wine" build-windows/scenario_tests.exe --gtest_brief=1
end_wine

echo "== One whole game of lumeko.exe under Wine"
"$python" tests/e2e/test_play.py --binary build-windows/lumeko.exe --launcher wine \
  --artifacts build-windows/e2e-play
end_wine

echo "== The message boxes of lumeko.exe under Wine"
"$python" tests/e2e/test_boxes.py --binary build-windows/lumeko.exe --launcher wine --rounds 2
end_wine

echo "== lumeko.exe at the keyboard, muted and on the full screen under Wine"
"$python" tests/e2e/test_keys.py --binary build-windows/lumeko.exe --launcher wine --window-manager openbox
end_wine

echo "== Large coin totals of lumeko.exe under Wine, every figure read back"
"$python" tests/e2e/test_celebration.py --binary build-windows/lumeko.exe --launcher wine --totals-only
end_wine

echo "== The installer, the installed program and the uninstaller under Wine"
"$python" tests/e2e/test_windows_installer.py --installer "$installer" --version "$version" \
  --pictures packaging/windows
end_wine

check_user_places
echo "Windows: every test passed under Wine"
