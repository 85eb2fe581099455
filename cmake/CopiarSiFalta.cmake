# Copies ORIGEN to DESTINO only when DESTINO is absent: General.ini holds the user's date,
# so neither a build nor an install ever replaces it.
#   cmake -DORIGEN=… -DDESTINO=… -P CopiarSiFalta.cmake     (the build)
#   include(CopiarSiFalta.cmake) with both set                (the install)
if(NOT EXISTS "${DESTINO}")
    get_filename_component(carpeta "${DESTINO}" DIRECTORY)
    file(MAKE_DIRECTORY "${carpeta}")
    file(COPY_FILE "${ORIGEN}" "${DESTINO}")
elseif(CMAKE_INSTALL_PREFIX)
    message(STATUS "Kept: ${DESTINO}")
endif()
