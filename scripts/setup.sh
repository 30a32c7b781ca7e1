#!/usr/bin/env bash
# One-stop set-up on Debian 12: installs every package the project needs,
# the icon fonts from npm, the id_ID.UTF-8 locale and the receiver's udev rule,
# then configures and builds into build/. Safe to run again: it is quiet when
# everything is already there.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

# A failing step says what failed and what to do about it, then stops.
fail() {
  echo "setup: $1" >&2
  if [ -n "${2:-}" ]; then echo "setup: $2" >&2; fi
  exit 1
}

SUDO=""
if [ "$(id -u)" != 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "setup: not root and sudo is not installed; run this as root once" >&2
    exit 1
  fi
  SUDO="sudo"
fi

packages=(
  build-essential cmake ninja-build pkg-config git ca-certificates openssl
  qtbase5-dev qtbase5-dev-tools qttools5-dev qttools5-dev-tools
  libqt5sql5-sqlite libqt5websockets5-dev qtconnectivity5-dev
  qtmultimedia5-dev libqt5multimedia5-plugins
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-pulseaudio gstreamer1.0-alsa
  qtwebengine5-dev libqt5webchannel5-dev libqt5svg5-dev
  libnss3-tools
  libcurl4-openssl-dev libssl-dev zlib1g-dev
  libhidapi-dev libsbc-dev sbc-tools
  libudev-dev
  libx11-dev libxtst-dev libxi-dev libxfixes-dev
  python3-gi gir1.2-gtk-3.0
  xvfb xauth x11-utils xdotool
  openbox
  trayer
  libicu-dev
  xdg-utils
  clang libclang-rt-14-dev
  libbenchmark-dev libfmt-dev
  espeak-ng sox
  fonts-wqy-microhei fonts-dejavu-core
  locales
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
# npm fetches the icon fonts, so it is needed only while they are missing; a
# machine may already carry its own Node.js (which bundles npm and conflicts
# with Debian's npm package).
fa_dir="$top/third_party/fontawesome-free"
if [ ! -f "$fa_dir/webfonts/fa-solid-900.ttf" ] && ! command -v npm >/dev/null 2>&1; then
  missing+=(nodejs npm)
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  # Another install running on the machine holds dpkg's lock: wait for it.
  apt_wait=(-o DPkg::Lock::Timeout=600)
  $SUDO apt-get "${apt_wait[@]}" update -qq \
    || fail "apt-get could not update the package lists (its messages are above)" \
            "check the network and the sources in /etc/apt/, then run this again"
  $SUDO apt-get "${apt_wait[@]}" install -y -qq --no-install-recommends "${missing[@]}" >/dev/null \
    || fail "apt-get could not install: ${missing[*]} (its messages are above)" \
            "install them by hand (apt-get install ...), then run this again"
fi

# The Indonesian normaliser formats numbers with the id_ID locale.
if ! locale -a 2>/dev/null | grep -qi '^id_ID\.utf-\?8$'; then
  echo "setup: generating the id_ID.UTF-8 locale"
  if ! grep -q '^id_ID.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
    echo 'id_ID.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null \
      || fail "could not add id_ID.UTF-8 to /etc/locale.gen" "add the line 'id_ID.UTF-8 UTF-8' there by hand"
  fi
  $SUDO locale-gen >/dev/null \
    || fail "locale-gen could not generate the id_ID.UTF-8 locale (its messages are above)" \
            "the tests of the Indonesian number formats need it; see locale-gen(8)"
fi

# Font Awesome 6 Free, compiled into the program's resources by the build.
if [ ! -f "$fa_dir/webfonts/fa-solid-900.ttf" ]; then
  fa_package="@fortawesome/fontawesome-free@6"
  echo "setup: fetching $fa_package from npm"
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' EXIT
  if ! (cd "$tmp" && npm pack --loglevel=error "$fa_package" >/dev/null 2>"$tmp/npm-errors"); then
    # npm's own account runs to a screenful; its one telling line is enough.
    reason=$(grep -m1 -o 'reason: .*' "$tmp/npm-errors" || awk '
      { sub(/^npm (error|ERR!) ?/, "") }
      !/^(code|errno|syscall) |^ *$|complete log/ { print; found = 1; exit }
      END { if (!found) print "npm gave no reason" }' "$tmp/npm-errors")
    registry=$(npm config get registry 2>/dev/null || echo "?")
    fail "could not fetch $fa_package from the npm registry $registry: ${reason#reason: }" \
         "check the network (or npm's proxy setting), or point npm_config_registry at a registry you can reach, then run this again"
  fi
  # Unpacked aside and moved in whole, so an interrupted run never leaves a
  # half-filled folder that the next run would take for complete.
  mkdir -p "$tmp/pkg" "$(dirname "$fa_dir")"
  tar -xzf "$tmp"/fortawesome-fontawesome-free-*.tgz -C "$tmp/pkg" --strip-components=1 \
    || fail "the fetched $fa_package package could not be unpacked (tar's message is above)" \
            "run this again; if it goes on failing, clear npm's cache (npm cache clean --force)"
  rm -rf "$fa_dir"
  mv "$tmp/pkg" "$fa_dir"
  rm -rf "$tmp"
  trap - EXIT
fi

# Let the logged-in user open the mouse's receiver without root.
rule="$top/packaging/70-zym-receiver.rules"
if [ -f "$rule" ] && [ -d /run/udev ] && command -v udevadm >/dev/null 2>&1; then
  if ! cmp -s "$rule" /etc/udev/rules.d/70-zym-receiver.rules 2>/dev/null; then
    $SUDO install -m 0644 "$rule" /etc/udev/rules.d/70-zym-receiver.rules \
      || fail "could not install the receiver's udev rule into /etc/udev/rules.d/" \
              "copy $rule there by hand, or run this as root"
    $SUDO udevadm control --reload-rules >/dev/null 2>&1 || true
  fi
fi

build_type=${ZYM_BUILD_TYPE:-RelWithDebInfo}
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="$build_type" >/dev/null \
    || fail "cmake could not configure the build in build/ (its messages are above)" \
            "mend what it names, remove build/ and run this again"
fi
# Only warnings and errors are worth showing; progress lines (and ninja's
# "no work to do" on a second run) are not.
# ZYM_BUILD_JOBS limits the compile jobs where several builds share a machine.
cmake --build build -j"${ZYM_BUILD_JOBS:-$(nproc)}" 2>&1 | { grep -vE '^(\[[0-9]+/[0-9]+\] |ninja: no work to do\.$)' || true; } \
  || fail "the build failed (the compiler's messages are above)"
