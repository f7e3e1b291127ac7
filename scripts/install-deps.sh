#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests and the benchmarks need.
# Quick when everything is present: it asks dpkg first and calls apt-get only for what is missing.
set -euo pipefail

packages=(
  qt6-base-dev qt6-image-formats-plugins qt6-translations-l10n libpng-dev libicu-dev libfreeimage-dev libhunspell-dev hunspell-en-us libjpeg62-turbo-dev
  zlib1g-dev libzip-dev libdeflate-dev libharfbuzz-dev libcups2-dev poppler-utils qpdf libqpdf-dev zbar-tools libfontconfig-dev libxcb1-dev xvfb xauth x11-utils xdotool openbox fonts-dejavu-core fonts-liberation2
  fontconfig libgtest-dev libgmock-dev libbenchmark-dev pkg-config cmake ninja-build g++ make
  python3 python3-fonttools python3-html5lib python3-docx libreoffice-writer-nogui libxml2-utils
  ccache clang-format-14 unzip
  libmarc-charset-perl libgedcom-perl libmimalloc-dev
  chromium
)
# Optional: Gramps, only for the comparisons in bench/compare-gramps*.sh (RW_BENCH_GRAMPS=1).
if [ "${RW_BENCH_GRAMPS:-0}" = 1 ]; then
  packages+=(gramps)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=300 update -qq
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 install -y -qq --no-install-recommends "${missing[@]}"
