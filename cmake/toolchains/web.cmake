# The web build: the game as WebAssembly for browsers (WebGL 2, touch), with Debian's emscripten.
#
#   scripts/web-deps                       # the dependencies, built once into build/web-deps
#   cmake --preset web && cmake --build --preset web
#
# Chains to emscripten's own toolchain file; what is set here is only what the project needs.

set(TOSSMARK_WEB_DEPS "${CMAKE_CURRENT_LIST_DIR}/../../build/web-deps/prefix" CACHE PATH
  "Prefix holding the web builds of the dependencies (scripts/web-deps)")
get_filename_component(TOSSMARK_WEB_DEPS "${TOSSMARK_WEB_DEPS}" ABSOLUTE)
if(NOT EXISTS "${TOSSMARK_WEB_DEPS}/lib/pkgconfig/bullet.pc")
  message(FATAL_ERROR "web.cmake: no web dependencies in ${TOSSMARK_WEB_DEPS}: run scripts/web-deps first")
endif()

include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# Only the dependencies' prefix and emscripten's system root are searched: the native headers
# under /usr/include must never reach a WebAssembly compile.
list(APPEND CMAKE_FIND_ROOT_PATH "${TOSSMARK_WEB_DEPS}")
set(ENV{PKG_CONFIG_LIBDIR} "${TOSSMARK_WEB_DEPS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# emcc's JavaScript passes run on the machine's Node, which finds Debian's node modules only here.
set(CMAKE_CXX_LINKER_LAUNCHER "env;NODE_PATH=/usr/share/nodejs" CACHE STRING "" FORCE)
set(CMAKE_C_LINKER_LAUNCHER "env;NODE_PATH=/usr/share/nodejs" CACHE STRING "" FORCE)

set(TOSSMARK_GLES ON CACHE BOOL "Draw with OpenGL ES 3" FORCE)
set(TOSSMARK_BUILD_BENCH OFF CACHE BOOL "Build the benchmarks" FORCE)
