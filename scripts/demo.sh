#!/usr/bin/env bash
# Installs what is needed, builds, and starts the client.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh
exec ./build/src/app/vmw
