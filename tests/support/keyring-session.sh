#!/bin/sh
# Runs a test program in a D-Bus session of its own with a keyring daemon
# unlocked by a throw-away password, its home and XDG folders in a temporary
# folder: the tests keep and read secrets there, never in the keyring of the
# person running them.
set -eu
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT INT TERM
export HOME="$dir/home" XDG_DATA_HOME="$dir/data" XDG_CONFIG_HOME="$dir/config" \
       XDG_CACHE_HOME="$dir/cache" XDG_RUNTIME_DIR="$dir/run"
mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
dbus-run-session -- sh -c '
  printf "%s" "throw-away" | gnome-keyring-daemon --unlock --components=secrets >/dev/null
  "$@"' keyring-session "$@"
