# The compiler cache of the builds that the test command and the cross-builds make, sourced by
# them from the clone's root: ccache where it is installed, one cache in the user's cache
# folder (ccache's own default, ~/.cache/ccache, or the user's CCACHE_DIR) for every clone
# and folder of the project. Paths under the clone are
# hashed relative to its root (CCACHE_BASEDIR), the build folder is not hashed
# (CCACHE_NOHASHDIR), and the objects name no folder (CMakeLists.txt maps the clone's root
# to "."), so that a clone in another folder reuses what this one compiled.
#
# Sets compiler_cache to the options that CMake needs for it (none without ccache), and
# exports the same as CMake's defaults for folders that the scripts called from here configure.
compiler_cache=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
  export CMAKE_CXX_COMPILER_LAUNCHER=ccache CMAKE_C_COMPILER_LAUNCHER=ccache
  compiler_cache=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
