#!/usr/bin/env bash
# Installs what is missing, builds, and analyses the bundled sample library.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
build/src/cli/quillstack-cli analyze resources/sample
