#!/usr/bin/env bash
# with-xvfb.sh [--wm] CMD...: runs CMD against a private Xvfb of its own, so
# tests never share grabs, keys or the clipboard, and never use a display that
# happens to be there. Xvfb picks a free display number (-displayfd).
# --wm also runs openbox on that display (nothing gives a shown window the
# focus on a bare X server, so focus tests need a window manager); CMD starts
# once openbox has announced itself on the root window.
set -u
wm=0
if [ "${1:-}" = "--wm" ]; then
  wm=1
  shift
fi
for tool in Xvfb $([ "$wm" = 1 ] && echo openbox xprop); do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "with-xvfb.sh: $tool is not installed (run ./scripts/setup.sh)" >&2
    exit 1
  fi
done
fifo_dir=$(mktemp -d)
fifo="$fifo_dir/displayfd"
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$fifo" >"$fifo_dir/xvfb.log" 2>&1 &
xvfb_pid=$!
wm_pid=""
stop_servers() {
  if [ -n "$wm_pid" ]; then
    kill "$wm_pid" 2>/dev/null
    wait "$wm_pid" 2>/dev/null
  fi
  kill "$xvfb_pid" 2>/dev/null
  wait "$xvfb_pid" 2>/dev/null
  rm -rf "$fifo_dir"
}
trap stop_servers EXIT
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

if [ "$wm" = 1 ]; then
  # Its own cache (where it logs) and configuration folders: the defaults,
  # never those of whoever runs the tests.
  mkdir -p "$fifo_dir/cache" "$fifo_dir/config"
  XDG_CACHE_HOME="$fifo_dir/cache" XDG_CONFIG_HOME="$fifo_dir/config" \
    openbox --sm-disable >"$fifo_dir/openbox.out" 2>&1 &
  wm_pid=$!
  # openbox sets _NET_SUPPORTING_WM_CHECK once it manages the screen.
  ready=0
  deadline=$((SECONDS + 10))
  while [ "$SECONDS" -lt "$deadline" ]; do
    if ! kill -0 "$wm_pid" 2>/dev/null; then
      break
    fi
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
      ready=1
      break
    fi
    sleep 0.05
  done
  if [ "$ready" != 1 ]; then
    if kill -0 "$wm_pid" 2>/dev/null; then
      echo "with-xvfb.sh: openbox did not set _NET_SUPPORTING_WM_CHECK within 10 s" >&2
    else
      echo "with-xvfb.sh: openbox ended before it managed the screen" >&2
      wm_pid=""
    fi
    cat "$fifo_dir/openbox.out" >&2
    find "$fifo_dir/cache" -type f -exec cat {} + >&2 2>/dev/null
    exit 1
  fi
fi
"$@"
