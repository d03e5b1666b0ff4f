# Sourced by the web build scripts: where the emscripten toolchain's writable copy, the library
# cache and the downloaded sources live, and the environment that points emcc at them.
#
# Debian's emscripten keeps its configuration and its cache read-only and frozen; the builds get a
# writable copy of both in the cache folder, outside the clone, so every clone and CI run on the
# machine reuses the libraries built once.

web_cache_root="${ARMWRESTLE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/armwrestle-web}"
web_sources=(libsdl2 libsdl2-image libsdl2-ttf freetype harfbuzz)

# The toolchain's writable copy, keyed by the emscripten version.
web_toolchain_env() {
    local version
    version="$(dpkg-query -W -f='${Version}' emscripten)"
    web_toolchain="$web_cache_root/emscripten-$version"
    # Debian's own node finds the packaged acorn that emcc runs; another node needs telling.
    export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
    export EM_CONFIG="$web_toolchain/config"
    export EM_CACHE="$web_toolchain/cache"
    if [ ! -f "$web_toolchain/ready" ]; then
        echo "web: making a writable copy of emscripten's cache in $web_toolchain"
        rm -rf "$web_toolchain"
        mkdir -p "$web_toolchain"
        sed 's/^FROZEN_CACHE *=.*/FROZEN_CACHE = False/' /usr/share/emscripten/.emscripten > "$EM_CONFIG"
        printf "\nCACHE = '%s'\n" "$EM_CACHE" >> "$EM_CONFIG"
        cp -a /usr/share/emscripten/cache "$EM_CACHE"
        rm -f "$EM_CACHE/cache.lock"
        touch "$web_toolchain/ready"
    fi
}
