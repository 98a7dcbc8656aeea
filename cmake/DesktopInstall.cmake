# What a desktop needs to list, start and describe the game: the menu entry, the icons, the
# software-centre entry, the manual pages and the package documentation, in the freedesktop
# and Debian places under the install prefix (the executable and the assets are installed
# by app/, the tools by tools/).
set(QUILLMERE_HOMEPAGE "https://play.google.com/store/apps/details?id=com.brenholt.quillmere"
    CACHE STRING "The game's home page, named in its software-centre entry")
set(QUILLMERE_SCREENSHOT_BASE_URL "https://brenholt.example/quillmere/screenshots"
    CACHE STRING "Where the software-centre screenshots (packaging/screenshots/*.png) are published")
set(QUILLMERE_MAINTAINER "Quillmere developers <developers@quillmere.invalid>"
    CACHE STRING "The package's maintainer, name and address")

set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(generated ${PROJECT_BINARY_DIR}/packaging)

install(FILES ${packaging}/com.brenholt.quillmere.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/assets/ui/icon.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps
        RENAME quillmere.png)
install(FILES ${PROJECT_SOURCE_DIR}/assets/ui/icon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME quillmere.svg)

configure_file(${packaging}/com.brenholt.quillmere.metainfo.xml.in
               ${generated}/com.brenholt.quillmere.metainfo.xml @ONLY)
install(FILES ${generated}/com.brenholt.quillmere.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Manual pages and the changelog are installed compressed, as Debian keeps them; gzip -n
# leaves out the time stamp so the same sources give the same package.
find_program(QUILLMERE_GZIP gzip REQUIRED)
configure_file(${packaging}/changelog.in ${generated}/changelog @ONLY)
set(compressed)
foreach(page quillmere.6 quillmere-save.1 quillmere-wordlists.1)
  add_custom_command(OUTPUT ${generated}/${page}.gz
    COMMAND ${QUILLMERE_GZIP} -9nc ${packaging}/${page} > ${generated}/${page}.gz
    DEPENDS ${packaging}/${page} VERBATIM)
  list(APPEND compressed ${generated}/${page}.gz)
  string(REGEX MATCH "[0-9]$" section ${page})
  install(FILES ${generated}/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()
add_custom_command(OUTPUT ${generated}/changelog.gz
  COMMAND ${QUILLMERE_GZIP} -9nc ${generated}/changelog > ${generated}/changelog.gz
  DEPENDS ${generated}/changelog VERBATIM)
list(APPEND compressed ${generated}/changelog.gz)
add_custom_target(quillmere_package_docs ALL DEPENDS ${compressed})
install(FILES ${generated}/changelog.gz ${packaging}/copyright DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/quillmere)
