#!/usr/bin/env bash
# The arm64 cross-build and its tests under qemu-aarch64-static: scripts/test-cross.sh arm64.
exec bash "$(dirname "$0")/test-cross.sh" arm64
