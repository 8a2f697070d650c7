#!/bin/sh
# Runs a command with DISPLAY set to an Xvfb of its own, whose screen is
# SCREEN (width x height x depth), and which ends with it:
#   with_xvfb.sh SCREEN COMMAND [ARG...]
set -eu
screen=$1
shift
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -f "$fifo"' EXIT
read -r display <"$fifo"
status=0
DISPLAY=:$display "$@" || status=$?
exit $status
