# cmake -DORIGEN=… -DDESTINO=… -P CopiarSiFalta.cmake : copies only when DESTINO is absent.
if(NOT EXISTS "${DESTINO}")
    file(COPY_FILE "${ORIGEN}" "${DESTINO}")
endif()
