# Install rules and the Debian package made from them (`cpack -G DEB` in a build tree).
#
#   <prefix>/bin/                 tossmark and the authoring tools
#   <prefix>/share/tossmark/_Game the game's data: every folder of _Game/ except its code
#
# The executable finds its data from where it is (platform/core/DataFolderLocator.h), so a build
# tree gets the same layout: <build>/share/tossmark/_Game links to the checkout's data.
include(GNUInstallDirs)

set(TOSSMARK_DATA_INSTALL_DIR "${CMAKE_INSTALL_DATADIR}/tossmark")

file(MAKE_DIRECTORY "${PROJECT_BINARY_DIR}/share/tossmark")
file(CREATE_LINK "${PROJECT_SOURCE_DIR}/_Game" "${PROJECT_BINARY_DIR}/share/tossmark/_Game" SYMBOLIC)

install(TARGETS tossmark tossmark-pack-bundle tossmark-generate-data-model tossmark-build-level-list
  RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
# By exclusion, so that a new data folder (sounds, fonts) is installed without a change here.
install(DIRECTORY "${PROJECT_SOURCE_DIR}/_Game/" DESTINATION "${TOSSMARK_DATA_INSTALL_DIR}/_Game"
  PATTERN "Scripts" EXCLUDE
  PATTERN "CMakeLists.txt" EXCLUDE
  PATTERN "*.cpp" EXCLUDE
  PATTERN "*.h" EXCLUDE)

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "tossmark")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Casual 3D game: throw rolls of money onto a table of value zones")
set(CPACK_PACKAGE_CONTACT "Tossmark developers <tossmark@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
# The shared libraries' packages come from dpkg-shlibdeps; the default font is read from its file.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
include(CPack)
