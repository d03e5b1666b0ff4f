#!/usr/bin/env bash
# Installs the Debian packages that building, playing, linting and testing need, when they are
# missing.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config make
    libgtest-dev libgmock-dev libbenchmark-dev
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libopenal-dev libfontconfig1-dev
    fonts-dejavu-core fonts-tlwg-loma-ttf fonts-nanum
    clang-format python3 git
    libcpp-httplib-dev nlohmann-json3-dev libsqlite3-dev libpq-dev libssl-dev
)
if [ "${1:-}" = "--play" ]; then
    packages+=(xvfb xauth)
fi
# The browser build and its test: the compiler, the font cutter, the sound packer, apt-get
# source's unpacker and the browser the test drives.
if [ "${1:-}" = "--web" ] || [ "${1:-}" = "--test" ]; then
    packages+=(emscripten fonttools sox dpkg-dev chromium)
fi
# The fuzz targets, which the tests build and run briefly: clang and its fuzzer runtime;
# valgrind, whose callgrind header logic_count (and its trial) is built with; and PostgreSQL, whose
# throwaway cluster the games service's test runs.
if [ "${1:-}" = "--test" ]; then
    packages+=(clang libclang-rt-dev valgrind postgresql)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
    echo "These Debian packages are missing: ${missing[*]}" >&2
    echo "Install them as root with:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
