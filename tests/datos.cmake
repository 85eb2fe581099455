# Building and installing never overwrite a General.ini that is already there.
# cmake -DFUENTES=… -DBINARIOS=… -DPORTATIL=… -DPROGRAMA=… -P datos.cmake
set(ini "${BINARIOS}/General.ini")
set(guardado "[General]\r\nPrimeraEjecucion=0\r\n[FUR]\r\nFURD=7\r\nFURM=3\r\nFURA=2011\r\n")
set(respaldo "${BINARIOS}/General.ini.respaldo")
file(REMOVE "${respaldo}")
if(EXISTS "${ini}")
    file(COPY_FILE "${ini}" "${respaldo}")
endif()

# Byte for byte: the expected text goes to a scratch file compared with compare_files.
function(comprobar archivo esperado que)
    file(WRITE "${BINARIOS}/esperado.tmp" "${esperado}")
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${archivo}" "${BINARIOS}/esperado.tmp"
                    RESULT_VARIABLE distinto)
    file(REMOVE "${BINARIOS}/esperado.tmp")
    if(distinto)
        message(FATAL_ERROR "${que}: ${archivo} is not as expected")
    endif()
endfunction()

function(comprobar_archivos archivo modelo que)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${archivo}" "${modelo}" RESULT_VARIABLE distinto)
    if(distinto)
        message(FATAL_ERROR "${que}: ${archivo} differs from ${modelo}")
    endif()
endfunction()

function(construir)
    execute_process(COMMAND ${CMAKE_COMMAND} --build "${BINARIOS}" --target datos RESULT_VARIABLE r)
    if(NOT r EQUAL 0)
        message(FATAL_ERROR "build of target datos failed")
    endif()
endfunction()


# A stored date survives a rebuild.
file(WRITE "${ini}" "${guardado}")
construir()
comprobar("${ini}" "${guardado}" "rebuild")

# A missing file is supplied.
file(REMOVE "${ini}")
construir()
comprobar_archivos("${ini}" "${FUENTES}/data/General.ini" "fresh build")
comprobar_archivos("${BINARIOS}/Semanas.ini" "${FUENTES}/data/Semanas.ini" "week texts")

# Installing into a folder of one's own twice keeps the installed General.ini.
set(destino "${BINARIOS}/instalacion-de-prueba")
file(REMOVE_RECURSE "${destino}")
set(componente)
if(PORTATIL)
    set(componente --component ${PORTATIL})
endif()
foreach(vez 1 2)
    execute_process(COMMAND ${CMAKE_COMMAND} --install "${BINARIOS}" --prefix "${destino}" ${componente}
                    OUTPUT_QUIET RESULT_VARIABLE r)
    if(NOT r EQUAL 0)
        message(FATAL_ERROR "install failed")
    endif()
    if(vez EQUAL 1)
        comprobar_archivos("${destino}/General.ini" "${FUENTES}/data/General.ini" "first install")
        file(WRITE "${destino}/General.ini" "${guardado}")
    endif()
endforeach()
comprobar("${destino}/General.ini" "${guardado}" "reinstall")
comprobar_archivos("${destino}/Semanas.ini" "${FUENTES}/data/Semanas.ini" "installed week texts")
if(NOT EXISTS "${destino}/${PROGRAMA}")
    message(FATAL_ERROR "the program is not beside its profile files")
endif()
file(REMOVE_RECURSE "${destino}")

file(REMOVE "${ini}")
if(EXISTS "${respaldo}")
    file(RENAME "${respaldo}" "${ini}")
endif()
construir()
