# `cpack -G DEB` in a build folder: a Debian package of what `cmake --install`
# puts in place, under /usr. Debian's own DejaVu fonts are a dependency
# rather than a copy; the shared libraries' packages come from dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME brezzo)
set(CPACK_PACKAGE_VENDOR "The Brezzo game team")
set(CPACK_PACKAGE_CONTACT "The Brezzo game team <brezzo@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Casual 3D game: steer a tornado and whirl up the whole town")
set(CPACK_PACKAGE_DESCRIPTION "Steer a tornado across a small town, suck up the props, turn them into money at \
the drop zone, buy upgrades and build the bridge to the next area. Four themes of five areas each.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's OpenGL is loaded at run time (libepoxy), and the text is set in DejaVu.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
