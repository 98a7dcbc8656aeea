# What a desktop needs to list and start the game: the menu entry and the icon, in the
# freedesktop places under the install prefix (the executable and the assets are installed
# by app/).
install(FILES ${PROJECT_SOURCE_DIR}/assets/ui/quillmere.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/assets/ui/icon.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps
        RENAME quillmere.png)
install(FILES ${PROJECT_SOURCE_DIR}/assets/ui/icon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME quillmere.svg)
