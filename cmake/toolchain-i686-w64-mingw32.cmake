# Cross builds for 32-bit Windows with Debian's MinGW-w64 (posix threads, so
# std::thread and std::mutex work). Libraries are looked up only in the
# install trees named by CMAKE_FIND_ROOT_PATH (scripts/windows passes them),
# never in the build machine's /usr.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(mingw_triplet i686-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_triplet}-windres)
set(CMAKE_AR ${mingw_triplet}-gcc-ar-posix)
set(CMAKE_RANLIB ${mingw_triplet}-gcc-ranlib-posix)

list(APPEND CMAKE_FIND_ROOT_PATH /usr/${mingw_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C++ runtime stays shared (libstdc++-6.dll, libgcc_s_dw2-1.dll,
# libwinpthread-1.dll go beside the host): Qt and the module throw and catch
# across DLLs, which DWARF-2 unwinding on i686 only allows with one libgcc.
