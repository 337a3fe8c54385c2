# Phone build for Android: the game as libmain.so for SDL2's android-project (see docs/phones.md).
#
#   cmake -S . -B build/android -G Ninja \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/android.cmake \
#     -DANDROID_NDK=/path/to/ndk -DTOSSMARK_PHONE_PREFIX=/path/to/arm64-dependencies
#
# Chains to the NDK's own toolchain file; what is set here is only what the project needs.

if(NOT ANDROID_NDK AND DEFINED ENV{ANDROID_NDK_ROOT})
  set(ANDROID_NDK "$ENV{ANDROID_NDK_ROOT}")
endif()
if(NOT ANDROID_NDK OR NOT EXISTS "${ANDROID_NDK}/build/cmake/android.toolchain.cmake")
  message(FATAL_ERROR "android.cmake: set ANDROID_NDK (or the environment's ANDROID_NDK_ROOT) to an NDK folder "
                      "holding build/cmake/android.toolchain.cmake; got '${ANDROID_NDK}'")
endif()

# 64-bit ARM phones, Android 7.0 and later (OpenGL ES 3 itself is declared in the Gradle manifest).
set(ANDROID_ABI "arm64-v8a" CACHE STRING "Android ABI")
set(ANDROID_PLATFORM "android-24" CACHE STRING "Lowest Android API level")
set(ANDROID_STL "c++_shared" CACHE STRING "C++ runtime (shared: SDL2 and the game share one)")

include("${ANDROID_NDK}/build/cmake/android.toolchain.cmake")

# What the project changes for a phone: OpenGL ES 3, no tests or benchmarks.
set(TOSSMARK_GLES ON CACHE BOOL "Draw with OpenGL ES 3" FORCE)
set(TOSSMARK_BUILD_TESTS OFF CACHE BOOL "Build the test suites" FORCE)
set(TOSSMARK_BUILD_BENCH OFF CACHE BOOL "Build the benchmarks" FORCE)

# The dependencies (SDL2, Bullet, SQLite, libcurl, PhysicsFS, fmt, spdlog, ...) cross-built for the ABI
# and installed into one prefix; Dear ImGui's backend sources come from its source tree there.
set(TOSSMARK_PHONE_PREFIX "" CACHE PATH "Install prefix of the dependencies built for this ABI")
if(TOSSMARK_PHONE_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH "${TOSSMARK_PHONE_PREFIX}")
  set(ENV{PKG_CONFIG_LIBDIR} "${TOSSMARK_PHONE_PREFIX}/lib/pkgconfig:${TOSSMARK_PHONE_PREFIX}/share/pkgconfig")
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
  set(TOSSMARK_IMGUI_BACKENDS "${TOSSMARK_PHONE_PREFIX}/src/imgui/backends" CACHE PATH "Dear ImGui's backend sources")
endif()
