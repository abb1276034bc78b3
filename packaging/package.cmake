# The Debian package, by CPack: scripts/package configures with the prefix /usr and Debian's
# hardening flags, builds and runs cpack; CI packages its tested build the same way. Shared-library dependencies are found by dpkg-shlibdeps; what the program loads
# at run time without linking (Qt's X11 platform plugin, the fonts it draws with) is named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kestrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Kestrel developers")
set(CPACK_PACKAGE_CONTACT "The Kestrel developers <kestrel@kestrelradio.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "which way to turn a directional antenna")
# The extended description: CPack indents each line and writes an empty one as " .".
set(CPACK_PACKAGE_DESCRIPTION
"Kestrel is a desktop program for radio amateurs. Set the home station once;
then a click on a US state, a city, a DXCC country, a typed Maidenhead
locator, a coordinate pair or a call sign gives the beam heading on the
WGS-84 ellipsoid, the long path and the distance, drawn as an arrow on a
compass. Around that: sunrise and sunset, world clocks, a world map that
finds a DXCC entity, a great-circle map centred on home with the grey line,
and the antenna turned through Hamlib's rotctld.

kestrel-calc does the same calculations on the command line.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libhamlib-utils")
set(CPACK_STRIP_FILES ON)
# A Debian package installs below /usr whatever prefix the build was configured with; the
# programs find their data by the layout (bin/ beside share/kestrel/), not by the prefix.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Debian's documentation files: the copyright and the changelog, compressed as policy asks.
set(KESTREL_CHANGELOG_GZ ${CMAKE_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${KESTREL_CHANGELOG_GZ}
  COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/packaging/changelog > ${KESTREL_CHANGELOG_GZ}
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog)
add_custom_target(kestrel_changelog ALL DEPENDS ${KESTREL_CHANGELOG_GZ})
install(FILES packaging/copyright ${KESTREL_CHANGELOG_GZ} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kestrel)

include(CPack)
