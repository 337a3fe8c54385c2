# Warnings and sanitizers shared by every target of the project.
add_library(tossmark_options INTERFACE)
target_compile_options(tossmark_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
  # GCC 12's optimiser reports null dereferences and overlapping copies inside the standard library
  # that cannot happen; the unoptimised builds keep the check.
  $<$<CONFIG:Debug>:-Wnull-dereference>
  $<$<AND:$<NOT:$<CONFIG:Debug>>,$<CXX_COMPILER_ID:GNU>>:-Wno-restrict>
  # clang warns of typeid on a dereferenced polymorphic pointer, which the object cloner means.
  $<$<CXX_COMPILER_ID:Clang>:-Wno-potentially-evaluated-expression>
  $<$<BOOL:${TOSSMARK_WERROR}>:-Werror>)
target_compile_definitions(tossmark_options INTERFACE GLM_ENABLE_EXPERIMENTAL GLM_FORCE_SILENT_WARNINGS)
if(TOSSMARK_SANITIZE)
  target_compile_options(tossmark_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  target_link_options(tossmark_options INTERFACE -fsanitize=address,undefined)
endif()
# GNU ld spends most of an incremental build's time linking the large debug executables; LLVM's
# linker does the same work in a fraction of the CPU. TOSSMARK_LINKER=default keeps the toolchain's.
if(NOT EMSCRIPTEN)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld TOSSMARK_HAVE_LLD)
  if(TOSSMARK_HAVE_LLD)
    set(tossmark_default_linker lld)
  else()
    set(tossmark_default_linker default)
  endif()
  set(TOSSMARK_LINKER "${tossmark_default_linker}" CACHE STRING "Linker for native builds: lld or default")
  if(TOSSMARK_LINKER STREQUAL "lld")
    add_link_options(-fuse-ld=lld)
  endif()
endif()
if(EMSCRIPTEN)
  # The game's failures are C++ exceptions: WebAssembly builds catch none unless asked to. Native
  # WebAssembly exceptions cost nothing until thrown; emscripten's JavaScript-emulated ones route
  # every call that may throw through a JavaScript trampoline.
  # EM_ASM's JavaScript names its arguments $0, $1, ...; clang 14 warns of the only coroutine
  # header its libc++ has (the experimental one).
  target_compile_options(tossmark_options INTERFACE -fwasm-exceptions -Wno-dollar-in-identifier-extension
    -Wno-deprecated-experimental-coroutine)
  target_link_options(tossmark_options INTERFACE -fwasm-exceptions)
  # Link-time optimisation: clang inlines across the game's files and into Bullet, which
  # scripts/web-deps builds as bitcode for this. V8 inlines little of its own, so this is worth
  # ~7% of the game's CPU in the browser, for ~30 s more at each link.
  target_compile_options(tossmark_options INTERFACE $<$<CONFIG:Release>:-flto>)
  target_link_options(tossmark_options INTERFACE $<$<CONFIG:Release>:-flto>)
  # 128-bit SIMD (every current browser and Node 16.4+): the matrix products of the hot paths
  # use it (platform/math/MatrixProducts.h); the link-time code generation needs it too.
  target_compile_options(tossmark_options INTERFACE -msimd128)
  target_link_options(tossmark_options INTERFACE -msimd128)
endif()
