# Desktop integration and the Debian package.
#
# Besides the program (installed by the root CMakeLists.txt), `cmake --install`
# puts the menu entry and the icons where desktops look for them, and the
# NOTICE that the artwork's licence asks to travel with the program:
#
#   bin/lumeko
#   share/applications/lumeko.desktop
#   share/icons/hicolor/16x16/apps/lumeko.png
#   share/icons/hicolor/32x32/apps/lumeko.png
#   share/doc/lumeko/NOTICE
#
# The icons are PNGs of the window icon assets/icon.ico, made once and
# committed (data/README.md says how).
#
# `cpack -G DEB` in the build folder makes lumeko_1.0_amd64.deb of the same
# files under /usr, with the program stripped.

install(FILES ${CMAKE_SOURCE_DIR}/data/lumeko.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# Every size that data/icons/hicolor holds, 16x16 to 256x256.
file(GLOB lumeko_icons RELATIVE ${CMAKE_SOURCE_DIR}/data/icons/hicolor CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/data/icons/hicolor/*/apps/lumeko.png)
foreach(icon IN LISTS lumeko_icons)
  get_filename_component(folder ${icon} DIRECTORY)
  install(FILES ${CMAKE_SOURCE_DIR}/data/icons/hicolor/${icon}
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${folder})
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/NOTICE DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumeko)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Lumeko maintainers <maintainers@users.noreply.c-seed-2403f258.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "coin game with a wheel of sixteen picture tiles")
set(CPACK_STRIP_FILES TRUE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The long description, under the summary line of the Description field.
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Lumeko大转盘 is a desktop coin game for one player. You bet coins on nine\n"
    "cartoon figures, each paying a fixed multiple (x50 down to x2), press GO,\n"
    "and a light races around a ring of sixteen tiles, speeds up, slows down and\n"
    "stops on one of them. Win on the figure it stops on, and the win is counted\n"
    "into your coins with a bell and the clink of coins.")
# The fonts that the program asks fontconfig for: Roboto Black stands in for
# Arial Black, WenQuanYi Zen Hei draws the Chinese texts. The libraries that
# it links to come from dpkg-shlibdeps where it is at hand, with the lowest
# versions that work and the C and C++ runtime; otherwise they are named here.
set(lumeko_fonts "fonts-roboto-unhinted, fonts-wqy-zenhei")
find_program(LUMEKO_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(LUMEKO_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${lumeko_fonts}")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "libsdl2-2.0-0, libsdl2-image-2.0-0, libsdl2-ttf-2.0-0, libfontconfig1, libx11-6, libstdc++6, ${lumeko_fonts}")
endif()

include(CPack)
