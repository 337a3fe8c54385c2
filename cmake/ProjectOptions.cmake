# Warnings and sanitizers shared by every target of the project.
add_library(tossmark_options INTERFACE)
target_compile_options(tossmark_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
  # GCC 12's optimiser reports null dereferences and overlapping copies inside the standard library
  # that cannot happen; the unoptimised builds keep the check.
  $<$<CONFIG:Debug>:-Wnull-dereference>
  $<$<NOT:$<CONFIG:Debug>>:-Wno-restrict>
  $<$<BOOL:${TOSSMARK_WERROR}>:-Werror>)
target_compile_definitions(tossmark_options INTERFACE GLM_ENABLE_EXPERIMENTAL GLM_FORCE_SILENT_WARNINGS)
if(TOSSMARK_SANITIZE)
  target_compile_options(tossmark_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  target_link_options(tossmark_options INTERFACE -fsanitize=address,undefined)
endif()
