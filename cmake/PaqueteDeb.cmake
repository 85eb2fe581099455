# The Debian package: cpack -G DEB in a build configured for /usr (see ./empaquetar).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lunavela)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${LUNAVELA_MANTENEDOR}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "pregnancy calendar in Spanish")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${LUNAVELA_MANTENEDOR}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://${LUNAVELA_WEB}/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not found by dpkg-shlibdeps: the face the texts are laid out for.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
# CPack puts the summary above it and indents it as a control file wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Lunavela counts a pregnancy from the first day of the last menstrual period
(in Spanish, the Fecha de Ultima Regla or FUR). Once that date is entered, the
main window shows today's week and day of pregnancy with a short text about
that week. Two calculators give the date on which a week begins and the week
reached on a given date, and a browser pages through the texts of every week.

Its key dates list the due date and the tests and appointments of Spain's
public antenatal care, each with its own date, and save them as an iCalendar
(.ics) file that calendar programs import.

When the dating scan, a due date given by the midwife or an IVF transfer dates
the pregnancy differently, the FUR can be corrected from it: the program stores
the equivalent FUR and counts every week and date from it.

The whole interface is in Spanish.")

include(CPack)
