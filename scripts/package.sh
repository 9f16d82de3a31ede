#!/usr/bin/env bash
# Builds the Debian packages velmora (the vmw client) and tarveld (the server).
#   bash scripts/package.sh [-DVM_...=FILE ...]   the school's packages, into ./build-package
#   bash scripts/package.sh --demo                 packages with the demo material, into
#                                                  ./build-package-demo
# Other arguments go to the configure step; a build whose settings still name demo material
# makes no packages unless --demo is given.
set -euo pipefail
cd "$(dirname "$0")/.."

dir=build-package
settings=(-DVM_PACKAGE_DEMO=OFF)
args=()
for arg in "$@"; do
    if [ "$arg" = --demo ]; then
        dir=build-package-demo
        settings=(-DVM_PACKAGE_DEMO=ON -DVM_PACKAGE_SERVER_ADDRESS=127.0.0.1
            -DVM_PACKAGE_SERVER_PORT=7077 -DVM_PACKAGE_ACTIVATION_KEY=DEMO7077)
    else
        args+=("$arg")
    fi
done

bash scripts/deps.sh
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DVM_BUILD_TESTS=OFF "${settings[@]}" "${args[@]}"
cmake -D "CPACK_CONFIG=$dir/CPackConfig.cmake" -P packaging/CPackChecks.cmake
cmake --build "$dir" -j2
(cd "$dir" && cpack -G DEB)
ls -1 "$dir"/velmora_*.deb "$dir"/tarveld_*.deb
