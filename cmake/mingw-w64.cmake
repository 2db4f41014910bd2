# Cross build for Windows x86-64 with Debian's mingw-w64, in its win32 threads
# flavour: the C++ library stands on the system's own threads and locks, with
# no POSIX threads library linked in (26 KB less). This flavour's library
# (GCC 12) has no std::thread, std::mutex or std::condition_variable: threads
# are the system's (CreateThread, SRW locks, condition variables).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-win32)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-win32)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# Test programs run under Wine; the wrapper brings up (once) the display, the
# throwaway prefix and the warmed wineserver they run in.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tests/wine/run-in-wine.sh)
