#!/usr/bin/env bash
# Fails when a source file is not as the project's .clang-format lays it out.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
kensa_install_packages clang-format
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
echo "format: $(git ls-files '*.cpp' '*.h' | wc -l) files as .clang-format lays them out"
