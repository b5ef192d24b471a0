#!/usr/bin/env bash
# Installs every Debian package that building, testing and running Quorvane need
# (and, given the argument `bench`, those of the benchmarks too).
# Idempotent: packages already installed are skipped, and `apt-get update` runs
# only when something is missing. Uses sudo when not run as root.
set -euo pipefail

PACKAGES=(
  # toolchain
  g++ cmake ninja-build ccache make pkg-config git
  # tests
  googletest libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth poppler-utils
  # using the program under X as a person would: a window manager, keys and clicks
  openbox xdotool
  # Qt 6
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite qt6-qpa-plugins
  qt6-charts-dev qt6-multimedia-dev qt6-speech-dev qt6-speech-flite-plugin
  qt6-webengine-dev qt6-svg-dev qt6-image-formats-plugins
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  qtkeychain-qt6-dev
  # the tests click as the window system does (its queued events)
  qt6-base-private-dev
  # the online account's tests keep secrets in a keyring of their own, in a
  # private session bus (tests/support/keyring-session.sh)
  dbus-daemon gnome-keyring libsecret-1-0
  # libraries
  libcurl4-openssl-dev mdbtools-dev libsqlite3-dev libxml2-dev libgsf-1-dev
  # the print server is asked off the window's thread through libcups
  libcups2-dev
  # the update check verifies the version file's signature
  libsodium-dev
  # the recipe share's photo upload is tested against a loopback FTP server
  python3-pyftpdlib
  # bench/bench_usda_import.cpp compares the import with the sqlite3 shell; xz
  # unpacks the shipped USDA release at build time
  sqlite3 xz-utils
  # locales for the locale-dependent tests, fonts for rendering
  locales-all fonts-dejavu-core
  # scripts/make-sounds.sh, which makes the shipped sounds and bitmaps
  sox libsox-fmt-mp3 python3
  # scripts/make-report-pictures.sh, which makes the report pages' banners
  imagemagick
  # the calendar export test reads the exported file with another reader
  python3-vobject
  # bench/bench_heartrate_{gpx,tcx}.cpp compare the readers with gpsbabel
  gpsbabel
  # bench/bench_rtf_html.cpp compares the recipe cards' converter with pandoc
  pandoc
  # the progress export tests read the .xls workbooks with another reader
  python3-xlrd
  # using the program under X on one screen of two monitors (xrandr --setmonitor)
  x11-xserver-utils
  # the readable-text and text-fit walks run under a real dark desktop style
  # (Adwaita-Dark), whose grounds and frames differ from Fusion's
  adwaita-qt6
  # using the program under X as on a GTK desktop (QT_QPA_PLATFORMTHEME=gtk3,
  # GTK_THEME=Adwaita:dark), whose colours the readable-text walk copies
  qt6-gtk-platformtheme
)

# Packages only the benchmarks need (`install-deps.sh bench`, run by `make
# bench`); `make test`, `make run` and CI do without them.
BENCH_PACKAGES=(
  # bench/bench_summary_report.cpp prints the same page with headless Chromium
  chromium
)
if [ "${1:-}" = "bench" ]; then
  PACKAGES+=("${BENCH_PACKAGES[@]}")
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
