# Makes each test's home anew: an empty folder, and its runtime folder private as a
# desktop session's is. cmake -DHOGARES=… -DPRUEBAS=a;b;… -P hogares.cmake
file(REMOVE_RECURSE "${HOGARES}")
foreach(prueba ${PRUEBAS})
    file(MAKE_DIRECTORY "${HOGARES}/${prueba}/run")
    file(CHMOD "${HOGARES}/${prueba}/run" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endforeach()
