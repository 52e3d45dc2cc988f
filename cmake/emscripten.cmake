# The page's toolchain: emscripten's own toolchain file, from where emscripten is installed
# (XLIST_EMSCRIPTEN_ROOT; Debian's place unless told).
set(XLIST_EMSCRIPTEN_ROOT /usr/share/emscripten
    CACHE PATH "emscripten's folder, the one holding cmake/Modules/Platform/Emscripten.cmake")
# The compiler checks run in projects of their own, which see this setting only so.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES XLIST_EMSCRIPTEN_ROOT)
include(${XLIST_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)
