# The web build's dependencies: the header-only ones as interface targets over the copies in
# TOSSMARK_WEB_DEPS (never /usr/include), the compiled ones through pkg-config files there.
# Target names match the native ones, so module folders link the same names on both.
find_package(PkgConfig REQUIRED)

function(tossmark_web_interface name)
  cmake_parse_arguments(ARG "" "" "DEFINITIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE "${TOSSMARK_WEB_DEPS}/include")
  target_compile_definitions(${name} INTERFACE ${ARG_DEFINITIONS})
endfunction()

tossmark_web_interface(glm::glm)
tossmark_web_interface(nlohmann_json::nlohmann_json)
tossmark_web_interface(fmt::fmt DEFINITIONS FMT_HEADER_ONLY)
tossmark_web_interface(spdlog::spdlog DEFINITIONS SPDLOG_HEADER_ONLY SPDLOG_FMT_EXTERNAL SPDLOG_NO_THREAD_ID)
# The page runs on one thread: nothing to link.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

find_package(SQLite3 REQUIRED)
