#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test (GUI tests offscreen). Extra arguments
# go to the configure step (CI adds -DVM_WERROR=ON).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh "$@"
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2 --timeout 300
