# Cross build for 32-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-i686). The C++ runtime
# is linked in statically, so the program runs on a Windows with nothing installed; tests and
# tools run under Wine through tools/wine-run.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(mingw_prefix i686-w64-mingw32)
# The POSIX threads flavour: its C++ library has std::mutex and std::thread (GoogleTest needs
# them); winpthread comes with it and is linked in statically like the rest.
set(CMAKE_C_COMPILER ${mingw_prefix}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_prefix}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_prefix}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${mingw_prefix})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# libgcc, libstdc++ and winpthread go into the executable: no runtime DLL to ship.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
# An optimised build ships without the symbols the static libraries bring along.
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")

# Test programs and other built tools run under Wine, in a prefix inside the build folder.
get_filename_component(xlist_source_dir "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR "${xlist_source_dir}/tools/wine-run;${CMAKE_BINARY_DIR}/wine-prefix")
