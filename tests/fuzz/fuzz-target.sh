# Shared by the run-*-fuzz scripts: builds one libFuzzer target with clang 14 under ASan and UBSan and
# runs it on its seed corpus (tests/fuzz/corpus/NAME). Objects are kept in build/fuzz-NAME and rebuilt
# only when their source is newer. clang 14 cannot emit the "function" check for coroutine frames
# together with the coverage it fuzzes by, so that one check is left out. Inputs that break the target land in build/fuzz-NAME/findings; once
# the fault is fixed, copy each into tests/fuzz/corpus/NAME, where make test replays it.
#   fuzz_target NAME HARNESS MAX_LEN SECONDS "SOURCES" "PKG-CONFIG MODULES"
set -eu

modules_of() {
    if [ -n "$2" ]; then pkg-config "$1" $2; fi
}

fuzz_target() {
    name=$1 harness=$2 max_len=$3 seconds=$4 sources=$5 modules=$6
    here=$(cd "$(dirname "$0")" && pwd)
    root=$(cd "$here/../.." && pwd)
    out="$root/build/fuzz-$name"
    mkdir -p "$out/obj" "$out/corpus" "$out/findings"
    cp "$here/corpus/$name"/* "$out/corpus/"
    flags="-std=c++20 -g -O1 -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined \
        -fno-sanitize=function \
        -I$root/src -DSORABI_ASSETS_SOURCE_DIR=\"$root/assets\" -DSORABI_ASSETS_INSTALL_DIR=\"$root/assets\" \
        -DSORABI_ASSETS_FROM_BINDIR=\"../share/sorabi/assets\" -DSORABI_VERSION=\"fuzz\" \
        -DSORABI_DEVELOPMENT_BUILD=1 $(modules_of --cflags "$modules")"
    objects=""
    stale=""
    for source in $sources; do
        object="$out/obj/$(echo "${source#"$root"/}" | tr / _).o"
        objects="$objects $object"
        # Headers change too: a source is rebuilt when it or any header of src/ is newer than its object.
        if [ ! -f "$object" ] || [ "$source" -nt "$object" ] ||
            [ -n "$(find "$root/src" -name '*.h' -newer "$object" | head -1)" ]; then
            stale="$stale $source $object"
        fi
    done
    set -- $stale
    running=0
    while [ $# -gt 0 ]; do
        clang++-14 $flags -c "$1" -o "$2" &
        shift 2
        running=$((running + 1))
        if [ "$running" -ge "${JOBS:-8}" ]; then
            wait
            running=0
        fi
    done
    wait
    clang++-14 $flags -fsanitize=fuzzer "$here/$harness" $objects $(modules_of --libs "$modules") -lpthread \
        -o "$out/$name-fuzzer"
    cd "$out/findings"
    "$out/$name-fuzzer" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 \
        "$out/corpus"
}
