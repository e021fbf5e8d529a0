# WebAssembly through Debian's emscripten, run through node. The wasm is
# inlined (SINGLE_FILE) because emscripten 3.1.6 under node >= 18 would fetch()
# a .wasm path and fail; C++ exceptions are the core's way of reporting, so
# they are on at compile and link, as WebAssembly's own (every target browser
# has them): emscripten's older JavaScript ones route each call that may throw
# through JavaScript, which made a Calculate two to three times slower. Programs run
# under node (the tests) add
# -sNODERAWFS=1 themselves; the web page must not have it.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
set(CMAKE_CXX_FLAGS_INIT "-fwasm-exceptions")
# -O2, not -O3: a fifth smaller for the single file to carry, as fast in
# V8, and faster in JavaScriptCore (-Oz would be smaller still, and two to
# three times slower there).
set(CMAKE_CXX_FLAGS_RELEASE_INIT "-O2 -DNDEBUG")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fwasm-exceptions -sSINGLE_FILE=1 -sALLOW_MEMORY_GROWTH=1")
find_program(KELMORA_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${KELMORA_NODE})
