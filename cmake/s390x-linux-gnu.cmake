# Cross-building for s390x (IBM Z, big-endian) with Debian's g++-s390x-linux-gnu; the tests
# run through qemu-s390x-static. See debian-cross.cmake.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(KELVANE_CROSS_TRIPLET s390x-linux-gnu)
set(KELVANE_CROSS_EMULATOR qemu-s390x-static)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
