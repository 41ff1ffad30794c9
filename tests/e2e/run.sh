#!/usr/bin/env bash
# Runs the end-to-end sessions against a build folder (default build/release).
set -euo pipefail
cd "$(dirname "$0")/../.."
exec python3 tests/e2e/sessions.py "${1:-build/release}"
