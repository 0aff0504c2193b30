#!/usr/bin/env bash
# Installs what building, running and testing Kerumina needs on Debian 12,
# and only what is missing. Quiet when everything is there.
set -euo pipefail

packages=(
  # build
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev libxkbcommon-dev
  # the faces the artwork's text names: the build renders the pictures with them
  fonts-dejavu-core
  # a Japanese Gothic font, so no caption shows empty boxes, and Noto Sans CJK
  # (regular and bold), whose faces also hold the Chinese characters of the
  # file messages
  fonts-ipafont-gothic fonts-noto-cjk
  # Qt's own texts (file dialogs, standard buttons) in Japanese
  qt6-translations-l10n
  # locale sources: the tests build a German locale to check number formats
  locales
  # tests and benchmarks
  googletest libgtest-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth xdotool xclip openbox xcompmgr x11-utils libx11-dev libxext-dev libxfixes-dev python3
  hyperfine time
  # the printed and exported pages read back as text and pictures
  poppler-utils
  # the end-to-end check of what a screen reader finds: the accessibility
  # bus, a D-Bus session for it and Debian Python's bindings to read it
  at-spi2-core dbus-daemon python3-gi gir1.2-atspi-2.0
  # track pictures of the simulator, read by the core
  libpng-dev
  # desktop integration checks
  desktop-file-utils shared-mime-info libglib2.0-bin
  # the Debian package: file for dpkg-shlibdeps, lintian, man for its pages
  file lintian man-db
  # the end-to-end suite's Wayland stage: a headless compositor, screenshots,
  # keys, Qt's Wayland platform and the client library of the suite's own
  # pointer and sampler
  sway grim wtype qt6-wayland libwayland-dev
  # the browser edition: the core for wasm32-wasi with Debian's clang 14,
  # binaryen's optimiser, and Debian's Chromium for the browser tests
  wasi-libc libc++-14-dev-wasm32 libc++abi-14-dev-wasm32 libclang-rt-14-dev-wasm32 binaryen chromium
)
# The headless shell where the release has it.
if apt-cache show chromium-headless-shell >/dev/null 2>&1; then packages+=(chromium-headless-shell); fi
# Node 18 or newer with npm builds and tests the page; Debian's own when none is there.
if ! node -e 'process.exit(+process.versions.node.split(".")[0] >= 18 ? 0 : 1)' 2>/dev/null || ! command -v npm >/dev/null; then
  packages+=(nodejs npm)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
log=$(mktemp)
if ! { $sudo apt-get update -qq && $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi
rm -f "$log"
