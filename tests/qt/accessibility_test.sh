#!/usr/bin/env bash
# What a screen reader hears: paramkey's windows on a fresh Xvfb, with an accessibility bus
# of their own (dbus-run-session, at-spi-bus-launcher), read by accessibility_test.py
# through AT-SPI.
#   accessibility_test.sh <paramkey> <fixtures dir> <work dir>
# Exit 77 (skipped) with the reason where Xvfb, D-Bus, AT-SPI or pyatspi is missing.
set -u
paramkey=$1 fixtures=$2 work=$3
here=$(cd "$(dirname "$0")" && pwd)
launcher=/usr/libexec/at-spi-bus-launcher
missing=()
command -v Xvfb >/dev/null || missing+=(xvfb)
command -v dbus-run-session >/dev/null || missing+=(dbus)
[ -x "$launcher" ] || missing+=(at-spi2-core)
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || missing+=(python3-pyatspi)
if [ ${#missing[@]} -gt 0 ]; then
  echo "accessibility_test: übersprungen, es fehlt: ${missing[*]} (scripts/setup installiert sie)"
  exit 77
fi

if [ -z "${PARAMKEY_A11Y_SESSION:-}" ]; then
  display=130
  while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do
    display=$((display + 1))
  done
  Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill "$xvfb" 2>/dev/null' EXIT
  export DISPLAY=":$display"
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
  # A session bus of its own; the accessibility bus is started inside it.
  PARAMKEY_A11Y_SESSION=1 dbus-run-session -- bash "$0" "$@"
  exit $?
fi

"$launcher" --launch-immediately >/dev/null 2>&1 &
bus=$!
rm -rf "$work"
mkdir -p "$work"
cp "$fixtures/ui_marks.inf" "$work/param.inf"
QT_QPA_PLATFORM=xcb QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
  "$paramkey" -d "$fixtures/ui_marks.dat" -C "$work" >"$work/paramkey.log" 2>&1 &
app=$!
trap 'kill "$app" "$bus" 2>/dev/null' EXIT
timeout 120 /usr/bin/python3 "$here/accessibility_test.py"
rc=$?
[ $rc -ne 0 ] && cat "$work/paramkey.log"
exit $rc
