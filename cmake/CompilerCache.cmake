# ccache, where the machine has it: a second build of the same sources, in
# this tree or another of the same checkout (a developer's next run, CI on the
# same machine, the Windows program's second build), compiles only what
# changed. Paths under the source folder are hashed relative to it, and the
# build folder not at all, so trees in different places share their results.
# emscripten's compiler driver is a script of its own: it runs the cache
# around the clang it calls.
find_program(KELMORA_CCACHE ccache)
if(KELMORA_CCACHE)
  set(launcher ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=true
               CCACHE_SLOPPINESS=time_macros)
  if(EMSCRIPTEN)
    list(APPEND launcher EM_COMPILER_WRAPPER=${KELMORA_CCACHE})
  else()
    list(APPEND launcher ${KELMORA_CCACHE})
  endif()
  set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
endif()
