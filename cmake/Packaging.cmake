# Desktop integration and the Debian package.
#
# Besides the program (installed by the root CMakeLists.txt), `cmake --install`
# puts everything a desktop and Debian look for beside it:
#
#   games/lumeko                                    the game
#   share/applications/lumeko.desktop               the menu entry
#   share/icons/hicolor/<size>/apps/lumeko.png      its icons, every size in data/icons
#   share/metainfo/<id>.metainfo.xml                what software centres show
#   share/man/man6/lumeko.6.gz                      the manual page
#   share/doc/lumeko/copyright                      who made what, under which licence
#   share/doc/lumeko/changelog.Debian.gz            the package's history
#   share/doc/lumeko/NOTICE                         the credits the artwork's licence asks for
#   share/lintian/overrides/lumeko                  what lintian is told to let pass, and why
#
# The icons are PNGs of the window icon assets/icon.ico, made once and
# committed (data/README.md says how).
#
# `cpack -G DEB` in the build folder makes lumeko_<version>-<revision>_<arch>.deb
# of the same files under /usr, with the program stripped. Every fact of the
# package has one home: the files are these install rules, the upstream
# version is project() in CMakeLists.txt, the Debian revision and the history
# are data/debian/changelog (whose top entry must carry that version), and
# Depends are found by dpkg-shlibdeps from the program itself plus the fonts
# named below.

# The installed program goes without the compilers' version notes (the
# .comment section), as Debian's own packages do; the strip keeps them.
install(CODE "
  set(program \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${LUMEKO_INSTALL_GAMESDIR}/lumeko\")
  execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment \"\${program}\" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR \"objcopy could not take the .comment section out of \${program}\")
  endif()")

install(FILES ${CMAKE_SOURCE_DIR}/data/lumeko.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# Every size that data/icons/hicolor holds, 16x16 to 256x256.
file(GLOB lumeko_icons RELATIVE ${CMAKE_SOURCE_DIR}/data/icons/hicolor CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/data/icons/hicolor/*/apps/lumeko.png)
foreach(icon IN LISTS lumeko_icons)
  get_filename_component(folder ${icon} DIRECTORY)
  install(FILES ${CMAKE_SOURCE_DIR}/data/icons/hicolor/${icon}
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${folder})
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/data/example.c_seed_2403f258.lumeko.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/NOTICE ${CMAKE_SOURCE_DIR}/data/debian/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_SOURCE_DIR}/data/debian/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME lumeko)

# Debian keeps manual pages and changelogs compressed with gzip at its
# highest level and without a time stamp (so the same text gives the same
# bytes). They are compressed when the build is configured, and again
# whenever their text changes.
set(lumeko_compressed_dir ${CMAKE_BINARY_DIR}/compressed)
file(MAKE_DIRECTORY ${lumeko_compressed_dir})
function(lumeko_gzip source name)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  execute_process(COMMAND gzip -9 -n -c ${source} OUTPUT_FILE ${lumeko_compressed_dir}/${name}
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip could not compress ${source} (${status})")
  endif()
endfunction()
lumeko_gzip(${CMAKE_SOURCE_DIR}/data/lumeko.6 lumeko.6.gz)
lumeko_gzip(${CMAKE_SOURCE_DIR}/data/debian/changelog changelog.Debian.gz)
install(FILES ${lumeko_compressed_dir}/lumeko.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${lumeko_compressed_dir}/changelog.Debian.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Folders made by the install are rwxr-xr-x whatever the umask of the build.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The package's version: the project's version and the Debian revision of the
# changelog's top entry, "lumeko (1.0-1) unstable; urgency=medium".
file(STRINGS ${CMAKE_SOURCE_DIR}/data/debian/changelog lumeko_changelog_top LIMIT_COUNT 1)
if(NOT lumeko_changelog_top MATCHES "^lumeko \\(([^ )-]+)-([^ )]+)\\) ")
  message(FATAL_ERROR "data/debian/changelog must begin with \"lumeko (<version>-<revision>) ...\", "
                      "not \"${lumeko_changelog_top}\"")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "data/debian/changelog tells of version ${CMAKE_MATCH_1}, the project is ${PROJECT_VERSION}: "
                      "add an entry for ${PROJECT_VERSION} at its top")
endif()
set(CPACK_DEBIAN_PACKAGE_RELEASE ${CMAKE_MATCH_2})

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
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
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
