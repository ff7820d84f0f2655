# `cpack -G DEB` in a build folder makes halvick_<version>_<arch>.deb of what
# `cmake --install` puts under /usr: the game and its tools in bin/, the
# content in share/halvick/content/.
set(CPACK_PACKAGE_NAME "halvick")
set(CPACK_PACKAGE_VENDOR "Halvick")
set(CPACK_PACKAGE_VERSION "${HALVICK_VERSION_TEXT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Casual 3D game: ride a column of cubes along a road")
set(CPACK_PACKAGE_CONTACT "Halvick developers <halvick@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_GENERATOR "DEB")
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# The runtime packages of every library the programs link (the test
# Package.InstalledGameRuns checks each linked library against this list),
# the Mesa drivers that give EGL/GLES a device, and the font the text is drawn in.
set(HALVICK_DEB_DEPENDS
  "libc6"
  "libstdc++6"
  "libgcc-s1"
  "libsdl2-2.0-0"
  "libsdl2-mixer-2.0-0"
  "libsdl2-ttf-2.0-0"
  "libgles2"
  "libegl1"
  "libssl3"
  "libcurl4"
  "libgl1-mesa-dri"
  "libegl-mesa0"
  "fonts-dejavu-core")
list(JOIN HALVICK_DEB_DEPENDS ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
include(CPack)
