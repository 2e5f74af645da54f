#!/usr/bin/env bash
# Fails when a C++ file of the project is not as clang-format (the repo's .clang-format) writes it.
set -euo pipefail
cd "$(dirname "$0")/.."
find engine game tools tests bench -name '*.cpp' -o -name '*.h' | sort |
  xargs clang-format --dry-run --Werror
