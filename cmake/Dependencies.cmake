# Every external library comes from Debian's packages (scripts/install-deps).
find_package(PkgConfig REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
find_package(Threads REQUIRED)

if(TOSSMARK_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(TOSSMARK_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
