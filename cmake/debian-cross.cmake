# The part of the cross-building toolchain files that every target shares: Debian's cross
# compiler for KELVANE_CROSS_TRIPLET, the target's libraries (Qt 6, MPFR, GoogleTest) from
# Debian's packages of that architecture, either unpacked into a folder given as
# KELVANE_SYSROOT (scripts/test-cross.sh does so) or installed beside the build machine's
# own through multiarch, Qt's host tools (moc) from the build machine, and the tests run
# through qemu's user-mode emulator KELVANE_CROSS_EMULATOR.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${KELVANE_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${KELVANE_CROSS_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${KELVANE_CROSS_TRIPLET})

set(KELVANE_SYSROOT "$ENV{KELVANE_SYSROOT}" CACHE PATH "Debian packages of the target unpacked here (empty: multiarch)")
if(KELVANE_SYSROOT)
  set(CMAKE_SYSROOT "${KELVANE_SYSROOT}")
  set(root "${KELVANE_SYSROOT}")
else()
  set(root "")
endif()
set(libraries "${root}/lib/${KELVANE_CROSS_TRIPLET}:${root}/usr/lib/${KELVANE_CROSS_TRIPLET}")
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
  set(CMAKE_CROSSCOMPILING_EMULATOR ${KELVANE_CROSS_EMULATOR} -L "${root}" -E "LD_LIBRARY_PATH=${libraries}"
      -E "QT_PLUGIN_PATH=${root}/usr/lib/${KELVANE_CROSS_TRIPLET}/qt6/plugins")
else()
  set(CMAKE_CROSSCOMPILING_EMULATOR ${KELVANE_CROSS_EMULATOR} -L /)
endif()
