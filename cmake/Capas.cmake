# lunavela_raiz(TARGET FOLDER): FOLDER becomes reachable ("services/XF.h") from TARGET and
# from the targets that link it, and from no other. The include root is a folder in the build
# that holds only a link to FOLDER, so that an include of a layer above fails to compile.
function(lunavela_raiz objetivo carpeta)
    get_filename_component(nombre ${carpeta} NAME)
    set(raiz ${CMAKE_BINARY_DIR}/raices/${objetivo})
    file(MAKE_DIRECTORY ${raiz})
    if(NOT IS_SYMLINK ${raiz}/${nombre})
        file(CREATE_LINK ${carpeta} ${raiz}/${nombre} SYMBOLIC)
    endif()
    target_include_directories(${objetivo} PUBLIC $<BUILD_INTERFACE:${raiz}>)
endfunction()
