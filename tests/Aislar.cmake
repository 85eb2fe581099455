# Every test gets a home of its own, made anew at each run: HOME and the XDG folders point
# into <build>/h/<test>, so that no test reads or writes the tester's real home (the
# program's per-user data folder is found through them). Set here and nowhere else:
# lunavela_aislar() at the end of each folder that adds tests, lunavela_hogares() once
# after all of them.
function(lunavela_aislar)
    get_property(pruebas DIRECTORY PROPERTY TESTS)
    foreach(prueba ${pruebas})
        set(casa ${CMAKE_BINARY_DIR}/h/${prueba})
        set_property(TEST ${prueba} APPEND PROPERTY ENVIRONMENT_MODIFICATION
            HOME=set:${casa} XDG_CONFIG_HOME=set:${casa}/.config
            XDG_DATA_HOME=set:${casa}/.local/share XDG_CACHE_HOME=set:${casa}/.cache
            XDG_STATE_HOME=set:${casa}/.local/state XDG_RUNTIME_DIR=set:${casa}/run)
        set_property(TEST ${prueba} APPEND PROPERTY FIXTURES_REQUIRED hogares)
    endforeach()
    set_property(GLOBAL APPEND PROPERTY LUNAVELA_AISLADAS ${pruebas})
endfunction()

function(lunavela_hogares)
    get_property(pruebas GLOBAL PROPERTY LUNAVELA_AISLADAS)
    add_test(NAME hogares COMMAND ${CMAKE_COMMAND} -DHOGARES=${CMAKE_BINARY_DIR}/h "-DPRUEBAS=${pruebas}"
             -P ${CMAKE_SOURCE_DIR}/tests/hogares.cmake)
    set_tests_properties(hogares PROPERTIES FIXTURES_SETUP hogares)
    if(WIN32)
        set_tests_properties(hogares PROPERTIES LABELS windows)
    endif()
endfunction()
