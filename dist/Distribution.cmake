# What a Linux desktop needs beside the program: the desktop entry, the
# scalable icon (the drawn sizes come from src/app), the AppStream metadata;
# their validators as tests; and the .deb (`cpack -G DEB` in the build folder).
if(NOT TARGET pelorax)
  return()
endif()

set(dist_dir "${CMAKE_CURRENT_LIST_DIR}")
set(desktop_entry "${dist_dir}/${PELORAX_APP_ID}.desktop")
set(metainfo "${CMAKE_BINARY_DIR}/${CMAKE_INSTALL_DATADIR}/metainfo/${PELORAX_APP_ID}.metainfo.xml")
configure_file("${dist_dir}/${PELORAX_APP_ID}.metainfo.xml.in" "${metainfo}" @ONLY)

install(FILES "${desktop_entry}" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${dist_dir}/${PELORAX_APP_ID}.svg" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
install(FILES "${metainfo}" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pelorax)
set(CPACK_PACKAGE_VENDOR tarv-software)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://pelorax.app")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "tarv-software <support@pelorax.app>")
set(CPACK_DEBIAN_PACKAGE_SECTION database)
# The libraries come from dpkg-shlibdeps; the plugins Qt loads at run time it
# cannot see: the platform plugins (libqt6gui6 only recommends them), the
# image formats, and for following the desktop's style the GTK theme.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-image-formats-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-gtk-platformtheme, qt6-wayland, adwaita-icon-theme, xdg-utils")
include(CPack)

if(NOT PELORAX_BUILD_TESTS)
  return()
endif()
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
find_program(APPSTREAMCLI appstreamcli)
if(DESKTOP_FILE_VALIDATE)
  add_test(NAME dist.DesktopEntryValidates COMMAND "${DESKTOP_FILE_VALIDATE}" "${desktop_entry}")
endif()
if(APPSTREAMCLI)
  add_test(NAME dist.MetainfoValidates COMMAND "${APPSTREAMCLI}" validate --no-net --explain "${metainfo}")
endif()
# The install tree and the package, each started offscreen from where they
# land; the package is built from an optimised, unsanitized build.
add_test(NAME dist.InstalledTreeStarts
  COMMAND "${dist_dir}/check-install.sh" prefix "${CMAKE_BINARY_DIR}")
find_program(DPKG_DEB dpkg-deb)
if(DPKG_DEB AND NOT PELORAX_SANITIZE)
  add_test(NAME dist.DebianPackageStarts
    COMMAND "${dist_dir}/check-install.sh" deb "${CMAKE_BINARY_DIR}")
  set_tests_properties(dist.DebianPackageStarts PROPERTIES TIMEOUT 600)
endif()
# Both install from the build folder, which keeps one install manifest.
set_tests_properties(dist.InstalledTreeStarts PROPERTIES RESOURCE_LOCK pelorax_install)
if(TEST dist.DebianPackageStarts)
  set_tests_properties(dist.DebianPackageStarts PROPERTIES RESOURCE_LOCK pelorax_install)
endif()
