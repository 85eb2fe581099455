# Reads every include of the program's own sources, whatever its form (<QWidget>,
# <QtWidgets/QWidget>, "qwidget.h"...), and fails on one a layer must not reach:
#  - calendar/ includes nothing from Qt;
#  - services/ nothing from Qt Gui or Qt Widgets (a header found in their include folders);
#  - no file but layouts/Colocacion.cpp includes Qt's private API (a qpa/ or private/ folder
#    anywhere in the path, or a _p.h header);
#    the one test exempted, tst_accesible, switches accessibility on as a platform's
#    bridge does when a screen reader listens, which no public call can.
# FUENTES is the source tree, QT_INCLUIDOS the folder that holds QtCore/, QtGui/, QtWidgets/.
# The source folders only: the build folders beside them hold many thousands of files.
file(GLOB archivos RELATIVE ${FUENTES} ${FUENTES}/*.cpp ${FUENTES}/*.h)
foreach(carpeta calendar services layouts windows pictures tests bench tools)
    file(GLOB_RECURSE en_carpeta RELATIVE ${FUENTES} ${FUENTES}/${carpeta}/*.cpp ${FUENTES}/${carpeta}/*.h
         ${FUENTES}/${carpeta}/*.hpp ${FUENTES}/${carpeta}/*.ui)
    list(APPEND archivos ${en_carpeta})
endforeach()
set(fallos "")
foreach(a ${archivos})
    if(a MATCHES "^build" OR a MATCHES "^tests/capas/")
        continue()
    endif()
    file(STRINGS ${FUENTES}/${a} lineas REGEX "^[ \t]*#[ \t]*include")
    foreach(l ${lineas})
        if(NOT l MATCHES "include[ \t]*[<\"]([^>\"]+)[>\"]")
            continue()
        endif()
        set(i ${CMAKE_MATCH_1})
        get_filename_component(nombre ${i} NAME)
        set(de_qt "")
        foreach(modulo QtCore QtGui QtWidgets QtTest)
            if(EXISTS ${QT_INCLUIDOS}/${modulo}/${nombre} OR i MATCHES "^${modulo}/")
                set(de_qt ${modulo})
                break()
            endif()
        endforeach()
        if(i MATCHES "(^|/)(qpa|private)/" OR i MATCHES "_p\\.h$")
            if(NOT a STREQUAL "layouts/Colocacion.cpp" AND NOT a STREQUAL "tests/tst_accesible.cpp")
                string(APPEND fallos "${a}: Qt's private API (${i}) outside layouts/Colocacion.cpp\n")
            endif()
        endif()
        if(a MATCHES "^calendar/" AND (de_qt OR i MATCHES "^Q"))
            string(APPEND fallos "${a}: the date rules include Qt (${i})\n")
        endif()
        if(a MATCHES "^services/" AND de_qt MATCHES "QtGui|QtWidgets")
            string(APPEND fallos "${a}: the services include ${de_qt} (${i})\n")
        endif()
    endforeach()
endforeach()
if(fallos)
    message(FATAL_ERROR "${fallos}")
endif()
