# `cpack -G DEB` in a build folder makes quillmere_<version>_<arch>.deb from what the build
# installs. tools/package/make-deb.sh configures a build for it (prefix /usr, the game in
# /usr/games as Debian keeps games, Debian's hardening flags) and runs it.
set(CPACK_PACKAGE_NAME quillmere)
set(CPACK_PACKAGE_VENDOR "Brenholt Games")
set(CPACK_PACKAGE_CONTACT "${QUILLMERE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "word-picture puzzle game in seven languages")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${QUILLMERE_HOMEPAGE}")
# The libraries' packages are worked out from the binaries by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# CPack puts the summary on the first line itself.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Every level shows pictures, one per hidden word, and a grid of two-letter
slices. Tap the slices in order to spell the words, earn coins and buy hints
when a word will not come.
.
Fifty levels in each of seven languages: English, French, Russian, Spanish,
Portuguese, German and Italian. The package also holds quillmere-save, which
reads and writes the save file, and quillmere-wordlists, which builds the
word lists from master word files.")
include(CPack)
