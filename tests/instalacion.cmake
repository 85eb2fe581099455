# The desktop layout: installs into a scratch prefix, checks the tree, and validates the
# desktop entry and the AppStream metadata with the desktop's own tools.
# cmake -DFUENTES=… -DBINARIOS=… -DID=… -DPROGRAMA=… -P instalacion.cmake
set(prefijo "${BINARIOS}/instalacion-escritorio")
file(REMOVE_RECURSE "${prefijo}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BINARIOS}" --prefix "${prefijo}"
                OUTPUT_QUIET RESULT_VARIABLE r)
if(NOT r EQUAL 0)
    message(FATAL_ERROR "install failed")
endif()

function(igual instalado modelo)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${prefijo}/${instalado}" "${FUENTES}/${modelo}"
                    RESULT_VARIABLE distinto)
    if(distinto)
        message(FATAL_ERROR "${instalado} is missing or differs from ${modelo}")
    endif()
endfunction()

function(validar)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE r OUTPUT_VARIABLE salida ERROR_VARIABLE salida)
    if(NOT r EQUAL 0)
        message(FATAL_ERROR "${ARGN}:\n${salida}")
    endif()
endfunction()

if(NOT EXISTS "${prefijo}/bin/${PROGRAMA}")
    message(FATAL_ERROR "bin/${PROGRAMA} not installed")
endif()
igual(share/lunavela/Semanas.ini data/Semanas.ini)
igual(share/lunavela/General.ini data/General.ini)
# Nothing of the portable layout: an installed program keeps the date elsewhere.
foreach(suelto General.ini Semanas.ini ${PROGRAMA})
    if(EXISTS "${prefijo}/${suelto}")
        message(FATAL_ERROR "${suelto} was installed at the top of the prefix")
    endif()
endforeach()
foreach(lado 16 32 48 64 128 256)
    igual(share/icons/hicolor/${lado}x${lado}/apps/${ID}.png art/iconos/icono${lado}.png)
endforeach()

# The menu entry starts the installed program and shows the installed icon.
set(entrada "${prefijo}/share/applications/${ID}.desktop")
file(STRINGS "${entrada}" lineas)
foreach(clave "Exec=${PROGRAMA}" "Icon=${ID}" "StartupWMClass=Lunavela")
    list(FIND lineas "${clave}" i)
    if(i LESS 0)
        message(FATAL_ERROR "${entrada} lacks ${clave}")
    endif()
endforeach()

find_program(VALIDAR_ENTRADA desktop-file-validate REQUIRED)
find_program(APPSTREAMCLI appstreamcli REQUIRED)
validar(${VALIDAR_ENTRADA} "${entrada}")
# The whole tree: the metadata, its desktop entry and its icons together.
validar(${APPSTREAMCLI} validate-tree --no-net "${prefijo}")
validar(${APPSTREAMCLI} validate --no-net "${prefijo}/share/metainfo/${ID}.metainfo.xml")
file(REMOVE_RECURSE "${prefijo}")
