# How the program meets the desktop: icon, desktop entry, metainfo, and the Debian package.

# The icon's PNG sizes are rendered from its SVG at build time; no art is downloaded.
set(VEDROLIN_ICON_SIZES 16 22 24 32 48 64 128 256)
set(VEDROLIN_ICON_SVG ${CMAKE_SOURCE_DIR}/data/desktop/vedrolin.svg)
set(VEDROLIN_ICON_DIR ${CMAKE_BINARY_DIR}/icons/hicolor)
add_executable(vedrolin_render_icon ${CMAKE_SOURCE_DIR}/scripts/render_icon.cpp)
target_link_libraries(vedrolin_render_icon PRIVATE Qt6::Gui Qt6::Svg)
set(_pngs)
foreach(size IN LISTS VEDROLIN_ICON_SIZES)
  list(APPEND _pngs ${VEDROLIN_ICON_DIR}/${size}x${size}/apps/vedrolin.png)
endforeach()
add_custom_command(OUTPUT ${_pngs}
  COMMAND vedrolin_render_icon ${VEDROLIN_ICON_SVG} ${VEDROLIN_ICON_DIR} ${VEDROLIN_ICON_SIZES}
  DEPENDS vedrolin_render_icon ${VEDROLIN_ICON_SVG}
  COMMENT "Renderer programikonet")
add_custom_target(vedrolin_icons ALL DEPENDS ${_pngs})

install(DIRECTORY data/Program DESTINATION ${VEDROLIN_DATA_SUBDIR} USE_SOURCE_PERMISSIONS)
install(FILES data/desktop/vedrolin.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/desktop/dk.vedrolin.Vedrolin.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${VEDROLIN_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(DIRECTORY ${VEDROLIN_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

# cpack -G DEB in the build folder makes vedrolin_<version>_<arch>.deb; the libraries it
# needs are found by dpkg-shlibdeps, the rest is named here.
set(CPACK_PACKAGE_NAME vedrolin)
set(CPACK_PACKAGE_VENDOR "Vedrolin")
set(CPACK_PACKAGE_CONTACT "Vedrolin <vedrolin@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Dansk filhåndtering med stifindere, kopilister og værktøjer")
set(CPACK_PACKAGE_DESCRIPTION "Vedrolin er en dansk filhåndtering: et hovedvindue med et vilkårligt antal\nstifindere, synlige kopilister, favoritter og historik, egne mappestrukturer,\nnavne- og tekstsøgning, kalender med dagsnoter og danske helligdage, noter og hjælp.")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The icon theme, the SVG and image plugins and Qt's Danish texts are read at run time, not linked.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "breeze-icon-theme, libqt6svg6, qt6-image-formats-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, trash-cli, fonts-dejavu-core")
set(CPACK_STRIP_FILES ON)
include(CPack)
