# Shared by ./run, ./test and CI: installs missing packages and builds. Source it from the project's root.

install_packages() {
    local wanted installed missing
    wanted=$(grep -vE '^\s*(#|$)' packages.txt | sort)
    if ! command -v dpkg-query >/dev/null; then
        [ -d build ] || printf 'QuellRun needs the equivalents of these Debian packages:\n%s\n' "$wanted" >&2
        return
    fi
    installed=$(dpkg-query -W -f '${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p' | sort -u)
    missing=$(comm -23 <(echo "$wanted") <(echo "$installed"))
    [ -n "$missing" ] || return 0

    local as_root=()
    [ "$(id -u)" = 0 ] || as_root=(sudo)
    echo "Installing:" $missing >&2
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
}

# build PRESET [TARGET...]
build() {
    local preset=$1
    shift
    [ -f "build/$preset/build.ninja" ] || cmake --preset "$preset"
    cmake --build --preset "$preset" ${1:+--target "$@"}
}
