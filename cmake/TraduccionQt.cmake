# Qt's own Spanish texts, cut down to the contexts that the program can show: the text
# boxes' context menus and scroll bars, key names, message boxes and dialog buttons, the
# save dialog, the names of accessibility actions, file errors. The rest of Qt's catalogue
# (network, SQL, printing, regular expressions…) would only weigh, and its PCRE messages
# make lintian take the program for one with an embedded copy of that library.
# cmake -DLCONVERT=… -DENTRADA=qtbase_es.qm -DSALIDA=… -P TraduccionQt.cmake
cmake_minimum_required(VERSION 3.25)
set(CONTEXTOS QLineEdit QWidgetTextControl QUnicodeControlCharacterMenu QScrollBar QShortcut
    QMessageBox QDialogButtonBox QPlatformTheme QGnomeTheme QDialog QApplication QWidget
    QFileDialog QFileSystemModel QComboBox QStandardPaths QAccessibleActionInterface
    QFile QFileDevice QSaveFile QIODevice)
get_filename_component(carpeta "${SALIDA}" DIRECTORY)
file(MAKE_DIRECTORY "${carpeta}")
execute_process(COMMAND "${LCONVERT}" -i "${ENTRADA}" -o "${SALIDA}.todo.ts" RESULT_VARIABLE r)
if(NOT r EQUAL 0)
    message(FATAL_ERROR "lconvert could not read ${ENTRADA}")
endif()
file(READ "${SALIDA}.todo.ts" ts)
# Each <context> block up to its end; the header before the first and the tail after the last.
string(FIND "${ts}" "<context>" inicio)
string(SUBSTRING "${ts}" 0 ${inicio} salida)
set(resto "${ts}")
set(guardados)
while(TRUE)
    string(FIND "${resto}" "<context>" a)
    if(a EQUAL -1)
        break()
    endif()
    string(FIND "${resto}" "</context>" b)
    math(EXPR largo "${b} + 10 - ${a}")
    string(SUBSTRING "${resto}" ${a} ${largo} bloque)
    math(EXPR siguiente "${b} + 10")
    string(SUBSTRING "${resto}" ${siguiente} -1 resto)
    string(REGEX MATCH "<name>([^<]*)</name>" _ "${bloque}")
    if(CMAKE_MATCH_1 IN_LIST CONTEXTOS)
        string(APPEND salida "${bloque}\n")
        list(APPEND guardados ${CMAKE_MATCH_1})
    endif()
endwhile()
string(APPEND salida "</TS>\n")
foreach(contexto ${CONTEXTOS})
    if(NOT contexto IN_LIST guardados)
        message(FATAL_ERROR "Qt's Spanish translation has no context ${contexto}")
    endif()
endforeach()
file(WRITE "${SALIDA}.ts" "${salida}")
execute_process(COMMAND "${LCONVERT}" -i "${SALIDA}.ts" -o "${SALIDA}" RESULT_VARIABLE r)
if(NOT r EQUAL 0)
    message(FATAL_ERROR "lconvert could not write ${SALIDA}")
endif()
file(REMOVE "${SALIDA}.todo.ts" "${SALIDA}.ts")
