# The Debian package that `cpack -G DEB` makes from the install rules.
# scripts/check-package.sh builds it with Debian's hardening flags and checks it.

set(SID_PACKAGE_MAINTAINER "sid-analysis developers <sid-analysis@example.org>"
    CACHE STRING "Maintainer field of the Debian package")

set(CPACK_PACKAGE_NAME sid-analysis)
set(CPACK_PACKAGE_VENDOR "sid-analysis developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "read Sudden Ionospheric Disturbance times off a VLF recording")
set(CPACK_PACKAGE_DESCRIPTION
    "sid-analysis is for observers who record the strength of a VLF radio signal
over a day. It loads and plots the recording, reads event times off the plot
with a cursor, takes the begin, end and peak of each disturbance with a
definiteness rating, classifies its importance by duration and appends one
fixed-column line per event to a report file.")
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/strip-sections.cmake)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SID_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links (SDL2, the C++ run time) become the
# package's dependencies through dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

include(CPack)
