# The two Windows artefacts, built by the target "paquetes" (./empaquetar-windows):
#   Lunavela-<version>-windows.zip  one folder holding the program and its two profile files
#   Lunavela-<version>-setup.exe    the installer (NSIS, paquete/windows/lunavela.nsi)
# Both take the supplied General.ini, never the one beside the built program, which may
# hold a developer's date.
set(LUNAVELA_PORTATIL Lunavela-${PROJECT_VERSION})
set(LUNAVELA_ZIP ${CMAKE_BINARY_DIR}/${LUNAVELA_PORTATIL}-windows.zip)
set(LUNAVELA_INSTALADOR ${CMAKE_BINARY_DIR}/${LUNAVELA_PORTATIL}-setup.exe)
set(preparado ${CMAKE_BINARY_DIR}/paquetes)

# A fixed time stamp for the files inside: the same sources give the same archive.
add_custom_command(OUTPUT ${LUNAVELA_ZIP}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${preparado}/${LUNAVELA_PORTATIL}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${preparado}/${LUNAVELA_PORTATIL}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:lunavela> ${CMAKE_SOURCE_DIR}/data/General.ini
            ${CMAKE_SOURCE_DIR}/data/Semanas.ini ${preparado}/${LUNAVELA_PORTATIL}
    COMMAND ${CMAKE_COMMAND} -E chdir ${preparado} ${CMAKE_COMMAND} -E tar cf ${LUNAVELA_ZIP}
            --format=zip "--mtime=2026-01-01 00:00:00 UTC" ${LUNAVELA_PORTATIL}
    DEPENDS lunavela ${CMAKE_SOURCE_DIR}/data/General.ini ${CMAKE_SOURCE_DIR}/data/Semanas.ini
    VERBATIM)

find_program(LUNAVELA_MAKENSIS makensis)
set(instalador)
if(LUNAVELA_MAKENSIS)
    set(guion ${CMAKE_SOURCE_DIR}/paquete/windows/lunavela.nsi)
    add_custom_command(OUTPUT ${LUNAVELA_INSTALADOR}
        COMMAND ${LUNAVELA_MAKENSIS} -V2 -DVERSION=${PROJECT_VERSION}
                -DPROGRAMA=$<TARGET_FILE:lunavela>
                -DSEMANAS=${CMAKE_SOURCE_DIR}/data/Semanas.ini
                -DGENERAL=${CMAKE_SOURCE_DIR}/data/General.ini
                -DICONO=${CMAKE_SOURCE_DIR}/art/iconos/lunavela.ico
                -DSALIDA=${LUNAVELA_INSTALADOR} ${guion}
        DEPENDS lunavela ${guion} ${CMAKE_SOURCE_DIR}/data/General.ini
                ${CMAKE_SOURCE_DIR}/data/Semanas.ini ${CMAKE_SOURCE_DIR}/art/iconos/lunavela.ico
        VERBATIM)
    set(instalador ${LUNAVELA_INSTALADOR})
else()
    message(STATUS "makensis (Debian package nsis) not found: no installer")
endif()
add_custom_target(paquetes DEPENDS ${LUNAVELA_ZIP} ${instalador})
