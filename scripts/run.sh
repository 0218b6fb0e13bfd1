#!/usr/bin/env bash
# Sets up the machine, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
case "${LANG:-}" in
  pt_BR*) ;;
  *) export LANG=pt_BR.UTF-8 LC_ALL=pt_BR.UTF-8 ;;
esac
programa=build/TAVOMensal36/TAVOMensal36
# Points the transmission settings at the stand-in library built beside the
# program, unless the user already has a transmission program set up.
ini="${XDG_CONFIG_HOME:-$HOME/.config}/lu-meo.ini"
if [ ! -e "$ini" ]; then
  mkdir -p "$(dirname "$ini")"
  printf '[Lu-meo]\nPath=%s\nVersao=1.0\n' "$(pwd)/build/TAVOMensal36" > "$ini"
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$programa"
fi
exec "$programa"
