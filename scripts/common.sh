# Shared by the scripts in this directory; sourced, not run.

cd "$(dirname "${BASH_SOURCE[0]}")/.."

build_packages=(
    g++ cmake ninja-build pkg-config ccache
    libarchive-dev libasio-dev libcli11-dev libcurl4-openssl-dev libfmt-dev libmicrohttpd-dev libre2-dev
    libsodium-dev libsqlite3-dev libssl-dev
)
test_packages=(libgtest-dev libgmock-dev chromium fonts-liberation freeradius-utils openssl)

# Installs those of the named Debian packages that are missing.
install_packages() {
    local missing=() package sudo=()
    for package in "$@"; do
        [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    echo "Installing ${missing[*]}"
    ((EUID == 0)) || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build <preset> [<target>...]
build() {
    local preset=$1
    shift
    cmake --preset "$preset" --log-level=WARNING >/dev/null
    cmake --build --preset "$preset" ${1:+--target "$@"}
}

# browser_tests <preset> [<file>...]
browser_tests() {
    local preset=$1 files=("${@:2}") version
    version=$(node --version 2>/dev/null) || version=v0
    version=${version#v}
    if ((${version%%.*} < 18)) || ! command -v npm >/dev/null; then
        install_packages nodejs npm
        PATH=/usr/bin:$PATH
    fi
    npm ci --prefix tests/browser --no-audit --no-fund --loglevel=error

    ((${#files[@]})) || mapfile -t files < <(find tests/browser -name node_modules -prune -o -name '*.test.js' -print)
    # Each file runs a browser and both processes, so it needs more than one core.
    VARNEL_BUILD=$preset node --test --test-concurrency=$((($(nproc) + 1) / 2)) "${files[@]}"
}
