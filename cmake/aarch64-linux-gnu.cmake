# Cross-building for arm64 (aarch64) with Debian's g++-aarch64-linux-gnu.
#
# The arm64 libraries (Qt 6, MPFR, GoogleTest) come from Debian's arm64 packages, either
# unpacked into a folder given as KELVANE_ARM64_SYSROOT (scripts/test-arm64.sh does so) or
# installed beside the amd64 ones through multiarch. Qt's host tools (moc) are the build
# machine's. Tests run through qemu-aarch64-static.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(KELVANE_ARM64_SYSROOT "$ENV{KELVANE_ARM64_SYSROOT}" CACHE PATH "Debian arm64 packages unpacked here (empty: multiarch)")
if(KELVANE_ARM64_SYSROOT)
  set(CMAKE_SYSROOT "${KELVANE_ARM64_SYSROOT}")
  set(root "${KELVANE_ARM64_SYSROOT}")
else()
  set(root "")
endif()
set(libraries "${root}/lib/aarch64-linux-gnu:${root}/usr/lib/aarch64-linux-gnu")
# Libraries that the linked ones need in turn.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,-rpath-link,${libraries}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-Wl,-rpath-link,${libraries}")

set(CMAKE_FIND_ROOT_PATH "${root}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(QT_HOST_PATH "/usr")
set(QT_HOST_PATH_CMAKE_DIR "/usr/lib/x86_64-linux-gnu/cmake")

if(root)
  # Qt does not find its plugins through qemu's path prefix: name their folder.
  set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static -L "${root}" -E "LD_LIBRARY_PATH=${libraries}"
      -E "QT_PLUGIN_PATH=${root}/usr/lib/aarch64-linux-gnu/qt6/plugins")
else()
  set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static -L /)
endif()
