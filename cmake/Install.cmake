# Install layout: the three programs in bin/, the data (assets and the synthesized sounds together) in
# share/quorvane/, where the programs find it from their own folder (engine/assets/DataLocation.cpp).
set(QV_INSTALL_DATA ${CMAKE_INSTALL_DATADIR}/quorvane)

install(TARGETS quorvane quorvane-sim quorvane-tables RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${QV_INSTALL_DATA})
install(DIRECTORY ${QV_GENERATED_ASSETS_DIR}/ DESTINATION ${QV_INSTALL_DATA} PATTERN ".generated" EXCLUDE)
set(QV_INSTALL_DOC ${CMAKE_INSTALL_DATADIR}/doc/quorvane)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${QV_INSTALL_DOC})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION ${QV_INSTALL_DOC})
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${QV_INSTALL_DOC})
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${QV_INSTALL_DOC} RENAME copyright)

# The desktop: the menu entry, the software catalogue's entry and the icons of the hicolor theme.
set(QV_APP_ID com.quorvane.game)
configure_file(${PROJECT_SOURCE_DIR}/packaging/${QV_APP_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/${QV_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${QV_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/${QV_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/assets/Common/Icon/AppIcon_${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${QV_APP_ID}.png)
endforeach()

# The Debian package: cpack -G DEB in the build folder.
set(CPACK_PACKAGE_NAME quorvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "top-down 3D action shooter")
set(CPACK_PACKAGE_DESCRIPTION "Pick a character, upgrade it with gold and fight waves of monsters on a planet
until the boss falls, choosing abilities at every level-up. Includes the balance simulator quorvane-sim and
the table check quorvane-tables.")
set(CPACK_PACKAGE_CONTACT "Quorvane developers <quorvane@localhost>")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time rather than linked: the GL driver (through libepoxy) and the fonts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1, fonts-nanum, fonts-dejavu-core")
include(CPack)
