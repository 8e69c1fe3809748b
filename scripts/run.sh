#!/usr/bin/env bash
# Starts the program built in the given build folder. Without a display it
# says so instead of waiting for one.
set -euo pipefail
build=${1:-build}
shift || true

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  cat >&2 <<'MSG'
Quorvane is a desktop program and needs a graphical display, but none was found
(DISPLAY and WAYLAND_DISPLAY are unset). To run it on a virtual display:

    xvfb-run -a make run

MSG
  exit 1
fi
exec "$build/bin/quorvane" "$@"
