# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 compilers (POSIX threads, so that
# std::thread and std::mutex work). Used for the cross Qt (tools/windows/build-qt.sh) and for
# the project's windows preset.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(MORVELAN_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${MORVELAN_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MORVELAN_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${MORVELAN_MINGW_TRIPLET}-windres)

# Headers, libraries and CMake packages come from the MinGW tree and from the prefixes given in
# CMAKE_PREFIX_PATH (the cross Qt and GoogleTest); programs run during the build are the host's.
set(CMAKE_FIND_ROOT_PATH /usr/${MORVELAN_MINGW_TRIPLET} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
