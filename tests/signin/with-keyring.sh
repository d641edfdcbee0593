#!/bin/sh
# Runs a test inside its own session bus with a fresh, unlocked keyring in a
# temporary home, and no display (a locked keyring would prompt there).
set -e
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_RUNTIME_DIR="$home" XDG_DATA_HOME="$home/.local/share" DISPLAY=
echo keyring-test-only | gnome-keyring-daemon --unlock --components=secrets >/dev/null
"$@"
