#!/usr/bin/env bash
# Installs what is missing, builds the command line and the desktop program
# (not the tests and benchmarks), makes a documentation project of the
# bundled sample library in build/quillstack-demo/ and writes its English
# pages; the last line printed is the page to open in a browser.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh quillstack-cli quillstack
build/src/cli/quillstack-cli demo build/quillstack-demo
