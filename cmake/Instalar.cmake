# Two ways to install:
#
#   cmake --install build --prefix /usr/local
#       the desktop layout: bin/lunavela, share/lunavela/, the menu entry, the icon and
#       the metadata; the program keeps the stored date in the user's data folder.
#       This is what the Debian package holds.
#   cmake --install build --prefix ~/Lunavela --component portable
#       one folder holding the program and its two profile files side by side.
#
# On Windows the folder is the only layout.

file(STRINGS services/Sitios.h LUNAVELA_WEB REGEX "HostBrontela\\[\\]")
string(REGEX REPLACE ".*\"([^\"]*)\".*" "\\1" LUNAVELA_WEB "${LUNAVELA_WEB}")
set(LUNAVELA_MANTENEDOR "Lunavela maintainers <maintainers@users.noreply.c-seed-75f061b8.example>"
    CACHE STRING "Maintainer named in the Debian package")

if(WIN32)
    set(PORTATIL_APARTE)
else()
    set(PORTATIL_APARTE EXCLUDE_FROM_ALL)
endif()

# The folder is the user's: General.ini holds the stored date, so it is put there only
# when none is.
install(TARGETS lunavela RUNTIME DESTINATION . COMPONENT portable ${PORTATIL_APARTE})
install(FILES data/Semanas.ini DESTINATION . COMPONENT portable ${PORTATIL_APARTE})
install(CODE "
    set(ORIGEN \"${CMAKE_SOURCE_DIR}/data/General.ini\")
    set(DESTINO \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/General.ini\")
    include(\"${CMAKE_SOURCE_DIR}/cmake/CopiarSiFalta.cmake\")" COMPONENT portable ${PORTATIL_APARTE})

if(WIN32)
    return()
endif()

set(GENERADOS ${CMAKE_BINARY_DIR}/paquete)
configure_file(paquete/lunavela.desktop.in ${GENERADOS}/${LUNAVELA_ID}.desktop @ONLY)
configure_file(paquete/lunavela.metainfo.xml.in ${GENERADOS}/${LUNAVELA_ID}.metainfo.xml @ONLY)
configure_file(paquete/copyright ${GENERADOS}/copyright @ONLY)
configure_file(paquete/changelog ${GENERADOS}/changelog @ONLY)
# Compressed as Debian does it: no name or time stamp inside, so the bytes never change.
foreach(archivo lunavela.1 changelog)
    if(archivo STREQUAL changelog)
        set(origen ${GENERADOS}/changelog)
    else()
        set(origen ${CMAKE_SOURCE_DIR}/paquete/${archivo})
    endif()
    add_custom_command(OUTPUT ${GENERADOS}/${archivo}.gz
        COMMAND sh -c "gzip -9n -c '${origen}' > '${GENERADOS}/${archivo}.gz'"
        DEPENDS ${origen} VERBATIM)
    list(APPEND COMPRIMIDOS ${GENERADOS}/${archivo}.gz)
endforeach()
add_custom_target(documentos ALL DEPENDS ${COMPRIMIDOS})

install(TARGETS lunavela RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Only read: the program copies General.ini into the user's data folder at its first start.
install(FILES data/Semanas.ini data/General.ini DESTINATION ${CMAKE_INSTALL_DATADIR}/lunavela)
install(FILES ${GENERADOS}/${LUNAVELA_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${GENERADOS}/${LUNAVELA_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(lado ${LUNAVELA_ICONOS})
    install(FILES art/iconos/icono${lado}.png RENAME ${LUNAVELA_ID}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${lado}x${lado}/apps)
endforeach()
install(FILES ${GENERADOS}/lunavela.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${GENERADOS}/copyright ${GENERADOS}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/lunavela)

include(cmake/PaqueteDeb.cmake)
