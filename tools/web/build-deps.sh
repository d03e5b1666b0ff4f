#!/usr/bin/env bash
# Builds SDL2, FreeType, HarfBuzz, SDL2_ttf and SDL2_image for the browser, once, from Debian's
# source packages (emscripten's own ports download from the internet, which a build machine may
# not reach). The libraries go to a cache folder outside the clone, named after the versions of
# the sources, of emscripten and of this script, so later builds, other clones and CI reuse them;
# build/web-deps in the clone points at it.
#
#   tools/web/build-deps.sh        (needs root the first time: it adds a deb-src entry;
#                                   JOBS=N compiles N files at a time)
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/web/env.sh

# The source packages' versions, from the deb-src lists (added when missing).
source_versions() {
    local name version
    for name in "${web_sources[@]}"; do
        version="$(apt-cache showsrc --only-source "$name" 2>/dev/null |
            sed -n 's/^Version: //p' | sort -V | tail -n 1)"
        [ -n "$version" ] || return 1
        echo "$name=$version"
    done
}

if ! versions="$(source_versions)"; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "web: Debian's source packages are not in apt's lists; as root run" >&2
        echo "  tools/web/add-source-entries.py && apt-get update" >&2
        exit 1
    fi
    tools/web/add-source-entries.py
    apt-get update -qq
    versions="$(source_versions)" || {
        echo "web: apt knows no source package of ${web_sources[*]}" >&2
        exit 1
    }
fi

web_toolchain_env
key="$( (echo "$versions"; dpkg-query -W -f='${Version}' emscripten; cat "$0") |
    sha256sum | cut -c1-12)"
prefix="$web_cache_root/deps-$key"
mkdir -p build
ln -sfn "$prefix" build/web-deps
if [ -f "$prefix/ready" ]; then
    exit 0
fi

echo "web: building the browser's libraries into $prefix"
started=$SECONDS
work="$web_cache_root/work-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work/download" "$prefix"
# apt downloads as its own user where it can.
if [ "$(id -u)" -eq 0 ] && id _apt >/dev/null 2>&1; then
    chown _apt "$work/download"
fi
(cd "$work/download" && apt-get source --download-only "${web_sources[@]}" >/dev/null) || {
    echo "web: cannot download Debian's source packages of ${web_sources[*]}" >&2
    exit 1
}
for dsc in "$work"/download/*.dsc; do
    (cd "$work" && dpkg-source --no-check -x "$dsc" >/dev/null)
done

export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig"
jobs="${JOBS:-$(nproc)}"

# build NAME CMAKE-OPTIONS...: configures, builds and installs one unpacked source.
build() {
    local name="$1"
    shift
    local source
    source="$(find "$work" -maxdepth 1 -type d -regex ".*/$name-[0-9][^/]*" | head -n 1)"
    echo "web:   $(basename "$source")"
    emcmake cmake -S "$source" -B "$work/build-$name" -G Ninja -Wno-dev \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
        -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$name.log" 2>&1 ||
        { tail -n 40 "$work/$name.log" >&2; return 1; }
    cmake --build "$work/build-$name" -j "$jobs" >>"$work/$name.log" 2>&1 &&
        cmake --install "$work/build-$name" >>"$work/$name.log" 2>&1 ||
        { tail -n 40 "$work/$name.log" >&2; return 1; }
}

build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
build freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build harfbuzz -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF \
    -DHB_BUILD_UTILS=OFF -DHB_BUILD_SUBSET=OFF
build libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON
# Our pictures are SVG, with PNG where SVG cannot serve; nothing else is read.
build libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_JPG=OFF \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
    -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF \
    -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF

rm -rf "$work"
echo "$versions" > "$prefix/versions"
touch "$prefix/ready"
echo "web: libraries built in $((SECONDS - started)) s"
