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
# Without a deck named, the example deck opens. The program copies the files
# it ships into the user's shared-files folder when it starts, before it opens
# the decks named on its command line, so the copy opened is the user's own
# (also on the very first run) and never the one in this tree.
if [ "$#" -eq 0 ]; then
  data_home=${XDG_DATA_HOME:-$HOME/.local/share}
  set -- "$data_home/Shared Quorvane Files/EXAMPLES/Sampler.qzs"
fi
exec "$build/bin/quorvane" "$@"
