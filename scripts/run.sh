#!/usr/bin/env bash
# Installs what is missing, builds, and starts Zym.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
# As root Chromium refuses to run sandboxed; only then is its sandbox off.
if [ "$(id -u)" = 0 ]; then
  export QTWEBENGINE_DISABLE_SANDBOX=1
fi
exec "$top/build/bin/Zym" "$@"
