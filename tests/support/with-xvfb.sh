#!/usr/bin/env bash
# with-xvfb.sh CMD...: runs CMD against a private Xvfb of its own, so tests
# never share grabs, keys or the clipboard, and never use a display that
# happens to be there. Xvfb picks a free display number (-displayfd).
set -u
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "with-xvfb.sh: Xvfb is not installed (run ./scripts/setup.sh)" >&2
  exit 1
fi
fifo_dir=$(mktemp -d)
fifo="$fifo_dir/displayfd"
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$fifo" >"$fifo_dir/xvfb.log" 2>&1 &
xvfb_pid=$!
stop_xvfb() {
  kill "$xvfb_pid" 2>/dev/null
  wait "$xvfb_pid" 2>/dev/null
  rm -rf "$fifo_dir"
}
trap stop_xvfb EXIT
display=""
if ! read -r -t 20 display <"$fifo" || [ -z "$display" ]; then
  echo "with-xvfb.sh: Xvfb did not start" >&2
  cat "$fifo_dir/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$display"
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
# As root (CI) Chromium refuses to start sandboxed and ends the process as
# soon as a browser context is made; TestEnv::processEnvironment does the
# same for the Zym children of tests. Zym itself never turns the sandbox off.
if [ "$(id -u)" = 0 ]; then
  export QTWEBENGINE_DISABLE_SANDBOX=1
fi
"$@"
