# `make deb` (cpack -G DEB): a Debian package made from the install rules above. Configure the
# build for it with -DCMAKE_INSTALL_PREFIX=/usr (the Makefile's deb target does, together with
# the Debian games layout and Debian's hardening flags).
set(CPACK_GENERATOR DEB)
# cpack packs what is built (make deb builds first) instead of building everything again.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CPACK_PACKAGE_NAME tinselwick)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tinselwick developers")
set(CPACK_PACKAGE_CONTACT "${TINSELWICK_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Christmas action game: drop gifts and bombs from a sleigh")
set(CPACK_PACKAGE_DESCRIPTION
    "It is Christmas Eve in the little town of Tinselwick. Santa's sleigh
sweeps over the rooftops at a steady pace, and the player has three minutes
to drop gifts and bombs on the townsfolk strolling below: blow up the
couples and the broken hearts, cheer up the lonely ones with a gift, and see
how high the score goes.
.
Played with the keyboard or a game controller, in a window or full screen.
All pictures, sounds, music and the level are made by the project.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Debian's games section is for packages whose programs are in /usr/games (the games layout
# `make deb` chooses); a package built with the program in bin/ goes to misc.
if(TINSELWICK_INSTALL_BINDIR STREQUAL "games")
  set(CPACK_DEBIAN_PACKAGE_SECTION games)
else()
  set(CPACK_DEBIAN_PACKAGE_SECTION misc)
endif()
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TINSELWICK_HOMEPAGE_URL}")
# The SDL2 libraries (and the C and C++ runtimes) come from dpkg-shlibdeps; the font and the
# General MIDI sound bank are files the game opens, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-vlgothic, timgm6mb-soundfont | fluid-soundfont-gm")
set(CPACK_STRIP_FILES ON)
# Control files with the permissions Debian expects.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
