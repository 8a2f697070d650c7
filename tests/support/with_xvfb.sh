#!/bin/sh
# Runs a command with DISPLAY set to an Xvfb of its own, of SIZE (WxH),
# which ends with it: with_xvfb.sh SIZE COMMAND [ARG...]
set -eu
size=$1
shift
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -f "$fifo"' EXIT
read -r display <"$fifo"
status=0
DISPLAY=:$display "$@" || status=$?
exit $status
