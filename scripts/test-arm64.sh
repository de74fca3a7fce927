#!/usr/bin/env bash
# The arm64 cross-build and its unit and GUI tests under qemu-aarch64-static: see test-cross.sh.
exec bash "$(dirname "$0")/test-cross.sh" arm64
