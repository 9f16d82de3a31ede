#!/usr/bin/env bash
# Builds the benchmarks into ./build-bench and runs one of them, or all:
#     bash scripts/bench.sh data-run        one data run against a local tarveld
#     bash scripts/bench.sh response-read   a 10,000-row response read into its record
#     bash scripts/bench.sh framing         a 1 MB body received through the framing
#     bash scripts/bench.sh concurrent      1 to 100 clients saving grades at once
#     bash scripts/bench.sh startup         vmw's start-up and peak memory
#     bash scripts/bench.sh tarveld         tarveld's calls per second for ROZCESTNIK
#     bash scripts/bench.sh                 all six
# Each prints its figure and the ratio to a raw baseline measured in the same run.
set -euo pipefail
cd "$(dirname "$0")/.."

case "${1:-all}" in
data-run) benches=(bench_data_run) ;;
response-read) benches=(bench_response_read) ;;
framing) benches=(bench_framing) ;;
concurrent) benches=(bench_concurrent_saves) ;;
startup) benches=(bench_startup) ;;
tarveld) benches=(bench_tarveld_calls) ;;
all)
    benches=(bench_data_run bench_response_read bench_framing bench_concurrent_saves
        bench_startup bench_tarveld_calls)
    ;;
*)
    echo "usage: $0 [data-run|response-read|framing|concurrent|startup|tarveld|all]" >&2
    exit 2
    ;;
esac

bash scripts/deps.sh
mkdir -p build-bench
if ! { cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVM_BUILD_BENCH=ON \
    -DVM_BUILD_TESTS=OFF && cmake --build build-bench -j2 --target "${benches[@]}"; } \
    >build-bench/build.log 2>&1; then
    tail -n 40 build-bench/build.log >&2
    exit 1
fi
for bench in "${benches[@]}"; do
    "build-bench/bench/$bench"
done
