# Shared by the set-up commands: installs what is missing and configures a build.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

PACKAGES=(
    g++ cmake ninja-build ccache pkg-config
    qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite qt6-qpa-plugins zlib1g-dev
    qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
    libbenchmark-dev libfftw3-dev fonts-dejavu-core fonts-liberation2 xvfb xauth sox locales libxml2-utils
    xdotool imagemagick x11-utils x11-apps libxcb1-dev libxcb-xtest0-dev pkgconf sqlite3
    clang-14 libclang-rt-14-dev lld
)

step() { printf '\n== %s\n' "$*"; }

install_missing_packages() {
    local missing=()
    for package in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' \
            || missing+=("$package")
    done
    if [ ${#missing[@]} -eq 0 ]; then
        step "all packages present"
        return
    fi
    step "installing: ${missing[*]}"
    if [ "$(id -u)" -ne 0 ]; then
        echo "run as root to install the missing packages" >&2
        exit 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# configure_build DIR [cmake options...]
configure_build() {
    local dir="$1"; shift
    step "configuring $dir"
    cmake -S "$ROOT" -B "$dir" -G Ninja "$@"
}

# build DIR [targets...]: everything without targets.
build() {
    local dir="$1"; shift
    step "building $dir"
    local start=$SECONDS
    cmake --build "$dir" --parallel "$(nproc)" ${1:+--target "$@"}
    echo "build time: $((SECONDS - start)) s"
}
