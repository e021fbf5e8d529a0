#!/usr/bin/env bash
# Installs the Debian/Ubuntu packages Kelmora needs, and only those missing.
# Non-interactive and idempotent: a second run installs nothing.
#
#   scripts/install-deps.sh            build and test (the default)
#   scripts/install-deps.sh --desktop  also what the window needs on a desktop
#   scripts/install-deps.sh --fuzz     also clang and libFuzzer
#   scripts/install-deps.sh --package  also what CPack needs to build the .deb
#   scripts/install-deps.sh --cross    also the cross compilers and their emulators (i686, aarch64, wasm)
#   scripts/install-deps.sh --windows  also mingw-w64, NSIS and zip for the Windows packages,
#                                      and wine with its Tahoma for their tests
#   scripts/install-deps.sh --web      also emscripten, rsvg-convert and npm, for the browser page
#   scripts/install-deps.sh --web-test also Chromium, Firefox ESR and WebKitGTK, for the page's tests
#   scripts/install-deps.sh --bench    also Xvfb and the probes' headers for start-up figures
set -euo pipefail

packages=(
  cmake ninja-build g++ make
  ccache  # a second build of the same sources compiles only what changed
  libgtest-dev libbenchmark-dev
  libboost-dev  # Boost.Multiprecision, for the exact reference in the tests
  nlohmann-json3-dev  # kept characters and the page's answers, in the shared layer
  qt6-base-dev qt6-base-dev-tools fonts-dejavu-core
  desktop-file-utils appstream clang-format
  # the window's tests on a real X server, bare and under a window manager
  xvfb xdotool xclip openbox libx11-dev x11-utils
  # ... read back through the accessibility bus, on a session bus of their own
  at-spi2-core libatspi2.0-dev dbus-daemon pkg-config
)
for arg in "$@"; do
  case "$arg" in
    --desktop) packages+=(qt6-qpa-plugins qt6-wayland) ;;
    --fuzz) packages+=(clang libclang-rt-dev llvm) ;;  # llvm: the symbolizer for reports
    --package) packages+=(dpkg-dev file) ;;
    --web)
      packages+=(emscripten node-acorn librsvg2-bin)
      # The machine may bring its own node and npm; Debian's npm only where it has none.
      command -v npm >/dev/null || packages+=(npm) ;;
    # the page's tests in all three engines: Chromium, Firefox ESR (WebDriver BiDi),
    # WebKitGTK (WebKitWebDriver, under Xvfb)
    --web-test) packages+=(chromium firefox-esr webkit2gtk-driver xvfb xauth) ;;
    --cross)
      packages+=(g++-i686-linux-gnu g++-aarch64-linux-gnu qemu-user
                 emscripten node-acorn) ;;
    --windows)
      packages+=(g++-mingw-w64-x86-64 icoutils nsis zip wine64 fonts-wine xvfb xdotool xclip x11-utils) ;;
    --bench) packages+=(xvfb x11-utils libx11-dev libxres-dev libxdamage-dev python3) ;;
    *) echo "install-deps: unknown option '$arg'" >&2; exit 2 ;;
  esac
done

if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
  echo "install-deps: this script knows Debian and Ubuntu (apt) only." >&2
  echo "Install by hand: CMake >= 3.25, Ninja, a C++20 compiler, GoogleTest, Google Benchmark, Qt 6 Widgets." >&2
  exit 1
fi

missing=()
for package in "${packages[@]}"; do
  if [[ "$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null)" != "install ok installed" ]]; then
    missing+=("$package")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $EUID -eq 0 ]]; then
  as_root=()
elif command -v sudo >/dev/null; then
  as_root=(sudo)
else
  echo "install-deps: missing ${missing[*]}, and neither root nor sudo is available to install them." >&2
  exit 1
fi

# Another apt or dpkg (a fresh machine's unattended upgrades, a second
# install) holds the lock: wait for it rather than fail.
apt_get=(apt-get -o DPkg::Lock::Timeout=900)
if pgrep -x 'apt-get|apt|dpkg|unattended-upgr|aptitude|packagekitd' >/dev/null 2>&1; then
  echo "install-deps: another package manager is running; waiting for it to finish (up to 15 min)"
fi
echo "install-deps: installing ${missing[*]}"
"${as_root[@]}" "${apt_get[@]}" update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
  "${apt_get[@]}" install -y -qq --no-install-recommends "${missing[@]}"
