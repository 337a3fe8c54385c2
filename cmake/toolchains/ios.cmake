# Phone build for iOS: the game for an Xcode project next to SDL2's (see docs/phones.md).
#
#   cmake -S . -B build/ios -G Xcode \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/ios.cmake \
#     -DTOSSMARK_PHONE_PREFIX=/path/to/ios-arm64-dependencies
#
# Uses CMake's own iOS support with the Xcode generator; TOSSMARK_IOS_TOOLCHAIN may name another
# toolchain file to chain to instead (for example one that also handles the simulator).

set(TOSSMARK_IOS_TOOLCHAIN "" CACHE FILEPATH "A toolchain file for iOS to chain to (empty: CMake's own iOS support)")
if(TOSSMARK_IOS_TOOLCHAIN)
  if(NOT EXISTS "${TOSSMARK_IOS_TOOLCHAIN}")
    message(FATAL_ERROR "ios.cmake: TOSSMARK_IOS_TOOLCHAIN '${TOSSMARK_IOS_TOOLCHAIN}' does not exist")
  endif()
  include("${TOSSMARK_IOS_TOOLCHAIN}")
else()
  set(CMAKE_SYSTEM_NAME iOS)
  set(CMAKE_OSX_ARCHITECTURES "arm64" CACHE STRING "Device architecture")
  # A conservative floor; every device that runs iOS 12 has OpenGL ES 3.
  set(CMAKE_OSX_DEPLOYMENT_TARGET "12.0" CACHE STRING "Lowest iOS version")
  set(CMAKE_XCODE_ATTRIBUTE_ONLY_ACTIVE_ARCH "NO")
endif()

# What the project changes for a phone: OpenGL ES 3 (Apple's OpenGLES framework), no tests or benchmarks.
set(TOSSMARK_GLES ON CACHE BOOL "Draw with OpenGL ES 3" FORCE)
set(TOSSMARK_BUILD_TESTS OFF CACHE BOOL "Build the test suites" FORCE)
set(TOSSMARK_BUILD_BENCH OFF CACHE BOOL "Build the benchmarks" FORCE)
# Apple deprecates OpenGL ES but ships it; keep its warnings from failing the build.
add_compile_definitions(GLES_SILENCE_DEPRECATION)

set(TOSSMARK_PHONE_PREFIX "" CACHE PATH "Install prefix of the dependencies built for iOS arm64")
if(TOSSMARK_PHONE_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH "${TOSSMARK_PHONE_PREFIX}")
  set(ENV{PKG_CONFIG_LIBDIR} "${TOSSMARK_PHONE_PREFIX}/lib/pkgconfig:${TOSSMARK_PHONE_PREFIX}/share/pkgconfig")
  set(TOSSMARK_IMGUI_BACKENDS "${TOSSMARK_PHONE_PREFIX}/src/imgui/backends" CACHE PATH "Dear ImGui's backend sources")
endif()
