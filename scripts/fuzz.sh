#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# into ./build-fuzz and runs each for the given number of seconds (default 60), one after the
# other. Further arguments name the targets to run (default: all of them):
#     bash scripts/fuzz.sh 600
#     bash scripts/fuzz.sh 120 framing authority
# Each target works on its own corpus in build-fuzz/corpus/<target>, seeded from fuzz/corpus;
# a crash, hang (10 s on one input) or leak stops that target, and its input is kept in
# build-fuzz/findings/<target>/. The exit code is non-zero when any target found something.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
shift || true
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -eq 0 ]; then
    echo "usage: $0 [SECONDS] [TARGET...]" >&2
    exit 2
fi

bash scripts/deps.sh
needed=()
for p in clang libclang-rt-14-dev; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || needed+=("$p")
done
if [ ${#needed[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${needed[@]}"
fi

all_targets=(framing protocol_reader method_param authority)
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${all_targets[@]}")

mkdir -p build-fuzz
if ! { cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DVM_BUILD_FUZZ=ON -DVM_SANITIZE=ON -DVM_BUILD_TESTS=OFF &&
    cmake --build build-fuzz -j2 --target "${targets[@]/#/fuzz_}"; } >build-fuzz/build.log 2>&1; then
    tail -n 40 build-fuzz/build.log >&2
    exit 1
fi

failed=()
for target in "${targets[@]}"; do
    corpus="build-fuzz/corpus/$target"
    findings="build-fuzz/findings/$target"
    mkdir -p "$corpus" "$findings"
    echo "== fuzz_$target for ${seconds} s"
    if ! ASAN_OPTIONS=detect_leaks=1 "build-fuzz/fuzz/fuzz_$target" "$corpus" "fuzz/corpus/$target" \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$findings/" 2>"build-fuzz/fuzz-$target.log"; then
        failed+=("$target")
        tail -n 40 "build-fuzz/fuzz-$target.log" >&2
    fi
    grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|Done)' \
        "build-fuzz/fuzz-$target.log" || true
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "findings in: ${failed[*]} (inputs in build-fuzz/findings/)" >&2
    exit 1
fi
echo "no crash, hang or leak found"
