# Builds OBJETIVO, which must fail because CABECERA cannot be found from its layer.
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARIOS} --target ${OBJETIVO}
                RESULT_VARIABLE r OUTPUT_VARIABLE salida ERROR_VARIABLE salida)
if(r EQUAL 0)
    message(FATAL_ERROR "${OBJETIVO} compiled: the layer reaches a header it must not")
endif()
if(NOT salida MATCHES "${CABECERA}: No such file")
    message(FATAL_ERROR "${OBJETIVO} failed for another reason than ${CABECERA}:\n${salida}")
endif()
