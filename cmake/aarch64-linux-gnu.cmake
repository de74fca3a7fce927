# Cross-building for arm64 (aarch64) with Debian's g++-aarch64-linux-gnu; the tests run
# through qemu-aarch64-static. See debian-cross.cmake.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(KELVANE_CROSS_TRIPLET aarch64-linux-gnu)
set(KELVANE_CROSS_EMULATOR qemu-aarch64-static)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
