# The Debian package, made by CPack's DEB generator from the same install
# rules as `cmake --install`: ./dev package builds it. dpkg-shlibdeps works
# out Depends from the libraries the binary links.
include(GNUInstallDirs)

# Debian's changelog names the version too: keep it in step.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/changelog changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^larchwood-nubex \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog: its first entry is not version ${PROJECT_VERSION}")
endif()

set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/larchwood-nubex)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION ${doc_dir})
find_program(GZIP gzip REQUIRED)
add_custom_command(OUTPUT changelog.gz
  COMMAND ${GZIP} -9 -n -c ${CMAKE_CURRENT_LIST_DIR}/changelog > changelog.gz
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/changelog VERBATIM)
add_custom_target(nubex_changelog ALL DEPENDS changelog.gz)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz DESTINATION ${doc_dir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME larchwood-nubex)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "one integer in hexadecimal, decimal and binary at once")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Larchwood Nubex developers <maintainers@larchwood.org>")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://larchwood.org/nubex/")
# The extended description; CPack puts the summary above it and indents it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Larchwood Nubex is a small desktop utility for programmers. It shows one
integer in hexadecimal, decimal and binary side by side and keeps the three
in step as you type in any of them: signed or unsigned bytes and words and
signed double words, a bit mask editor, and copy and paste through the
clipboard in any base.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded with dlopen on the first beep, so dpkg-shlibdeps cannot see it; the
# libraries it finds are added after this one.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcanberra0")
# Wayland's platform plugin, and the sound of the beep on a refused key.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, libcanberra-pulse, sound-theme-freedesktop")
include(CPack)
