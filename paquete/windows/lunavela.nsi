; The Windows installer: Lunavela into Program Files, a Start-menu entry and an uninstaller.
; It asks only for the folder. Each user's stored date lives in that user's
; %APPDATA%\Lunavela\General.ini, which neither an upgrade nor the uninstaller touches.
;
;   makensis -DVERSION=1.01 -DPROGRAMA=lunavela.exe -DSEMANAS=Semanas.ini
;            -DGENERAL=General.ini -DICONO=icono.ico -DSALIDA=Lunavela-1.01-setup.exe lunavela.nsi
;
; The layout is the installed one the program recognises (bin\ beside share\lunavela\):
; it then keeps General.ini in the user's data folder even when it could write beside itself.
;
; A running Lunavela holds the mutex LunavelaEnMarcha and its program file cannot be
; replaced or removed: both the installer and the uninstaller ask for it to be closed
; (with /S they fail). Any step that fails ends with an exit code of 2 and says so in
; the details; an installation already there stays whole and can still be uninstalled.
; A file held open by another program (an editor, a backup tool, an antivirus) is found
; before anything is removed or replaced: every file is first moved aside in its own
; folder, which fails on a held one, and moved back if any cannot be.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"

!define CLAVE "Software\Microsoft\Windows\CurrentVersion\Uninstall\Lunavela"
!define MUTEX "LunavelaEnMarcha"
!define ABIERTO "Lunavela está abierto. Ciérralo y pulsa Reintentar."

Name "Lunavela ${VERSION}"
OutFile "${SALIDA}"
InstallDir "$PROGRAMFILES64\Lunavela"
InstallDirRegKey HKLM "${CLAVE}" "InstallLocation"
RequestExecutionLevel admin
BrandingText "Lunavela ${VERSION}"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=3082 "ProductName" "Lunavela"
VIAddVersionKey /LANG=3082 "CompanyName" "Ordelio para Brontela"
VIAddVersionKey /LANG=3082 "FileDescription" "Instalador de Lunavela"
VIAddVersionKey /LANG=3082 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=3082 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=3082 "LegalCopyright" "© 2026 Ordelio para Brontela"

!define MUI_ICON "${ICONO}"
!define MUI_UNICON "${ICONO}"
!define MUI_ABORTWARNING
; The program speaks to its user as "tú"; NSIS's own Spanish says "usted".
!define MUI_ABORTWARNING_TEXT "¿Seguro que quieres salir de la instalación de Lunavela?"
!define MUI_UNABORTWARNING
!define MUI_UNABORTWARNING_TEXT "¿Seguro que quieres salir de la desinstalación de Lunavela?"
!define MUI_DIRECTORYPAGE_TEXT_TOP "Lunavela se instalará en esta carpeta. Para instalarlo en otra, pulsa Examinar y elígela. Pulsa Instalar para empezar."
!define MUI_FINISHPAGE_TEXT "Lunavela ya está instalado en tu equipo.$\r$\n$\r$\nPulsa Terminar para cerrar este asistente."
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "Abrir Lunavela ahora"
!define MUI_FINISHPAGE_RUN_FUNCTION AbrirLunavela
!define MUI_UNCONFIRMPAGE_TEXT_TOP "Lunavela se desinstalará de esta carpeta. Los datos de tu embarazo no se borran. Pulsa Desinstalar para continuar."

!define MUI_PAGE_HEADER_SUBTEXT "Elige la carpeta en la que instalar Lunavela."
!insertmacro MUI_PAGE_DIRECTORY
!define MUI_PAGE_HEADER_SUBTEXT "Espera mientras se instala Lunavela."
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!define MUI_PAGE_HEADER_SUBTEXT "Quita Lunavela de tu equipo."
!insertmacro MUI_UNPAGE_CONFIRM
!define MUI_PAGE_HEADER_SUBTEXT "Espera mientras se desinstala Lunavela."
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Spanish"
LangString ^DirBrowseText ${LANG_SPANISH} "Elige la carpeta en la que instalar $(^NameDA):"

; Ends the section: the reason in the details (and in a message unless silent), exit code 2.
!macro Fallar TEXTO
    DetailPrint "${TEXTO}"
    MessageBox MB_OK|MB_ICONSTOP "${TEXTO}" /SD IDOK
    SetErrorLevel 2
    Abort "${TEXTO}"
!macroend

; $0 = 1 while a Lunavela holds its mutex, in this session or another; else 0. Interactive,
; the user is asked to close it (Reintentar) or gives up (Cancelar).
!macro FuncionesEnMarcha UN
Function ${UN}EnMarcha
    System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "Global\${MUTEX}") p .r0'
    ${If} $0 == 0
        System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${MUTEX}") p .r0'
    ${EndIf}
    ${If} $0 != 0
        System::Call 'kernel32::CloseHandle(p r0)'
        StrCpy $0 1
    ${EndIf}
FunctionEnd

Function ${UN}EsperarCierre
    otra_vez:
        Call ${UN}EnMarcha
        StrCmp $0 0 0 +2
            Return
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "${ABIERTO}" /SD IDCANCEL IDRETRY otra_vez
FunctionEnd
!macroend
!insertmacro FuncionesEnMarcha ""
!insertmacro FuncionesEnMarcha "un."

Function .onInit
    ; Before the first page; the section asks again for the silent case and in case the
    ; program was opened meanwhile.
    ${IfNot} ${Silent}
        Call EsperarCierre
        ${If} $0 != 0
            SetErrorLevel 2
            Abort
        ${EndIf}
    ${EndIf}
FunctionEnd

Function un.onInit
    ${IfNot} ${Silent}
        Call un.EsperarCierre
        ${If} $0 != 0
            SetErrorLevel 2
            Abort
        ${EndIf}
    ${EndIf}
FunctionEnd

Var Ocupado ; the first file that could not be moved aside or put in place; empty while none

; Moves ARCHIVO aside to ARCHIVO.viejo, unless a file before it failed: a file held open
; without delete sharing cannot be moved, and nothing is lost when it fails.
!macro Apartar ARCHIVO
    ${If} $Ocupado == ""
    ${AndIf} ${FileExists} "${ARCHIVO}"
        Delete "${ARCHIVO}.viejo"
        System::Call 'kernel32::MoveFileExW(w "${ARCHIVO}", w "${ARCHIVO}.viejo", i 1) i .r0'
        ${If} $0 == 0
            StrCpy $Ocupado "${ARCHIVO}"
        ${EndIf}
    ${EndIf}
!macroend

; Puts back in its place what Apartar moved aside, removing what was put there instead.
!macro Devolver ARCHIVO
    ${If} ${FileExists} "${ARCHIVO}.viejo"
        Delete "${ARCHIVO}"
        System::Call 'kernel32::MoveFileExW(w "${ARCHIVO}.viejo", w "${ARCHIVO}", i 1)'
    ${EndIf}
!macroend

; Puts ARCHIVO.nuevo in the place of ARCHIVO, moved aside before, unless one before failed.
!macro Poner ARCHIVO
    ${If} $Ocupado == ""
        System::Call 'kernel32::MoveFileExW(w "${ARCHIVO}.nuevo", w "${ARCHIVO}", i 1) i .r0'
        ${If} $0 == 0
            StrCpy $Ocupado "${ARCHIVO}"
        ${EndIf}
    ${EndIf}
!macroend

!macro ParaCadaArchivo ACCION
    !insertmacro ${ACCION} "$INSTDIR\bin\lunavela.exe"
    !insertmacro ${ACCION} "$INSTDIR\share\lunavela\Semanas.ini"
    !insertmacro ${ACCION} "$INSTDIR\share\lunavela\General.ini"
!macroend

!macro QuitarViejos
    Delete "$INSTDIR\bin\lunavela.exe.viejo"
    Delete "$INSTDIR\share\lunavela\Semanas.ini.viejo"
    Delete "$INSTDIR\share\lunavela\General.ini.viejo"
!macroend

Function QuitarNuevos
    Delete "$INSTDIR\Desinstalar.exe.nuevo"
    Delete "$INSTDIR\bin\lunavela.exe.nuevo"
    Delete "$INSTDIR\share\lunavela\Semanas.ini.nuevo"
    Delete "$INSTDIR\share\lunavela\General.ini.nuevo"
    ; Only if empty: left by a first installation that failed.
    RMDir "$INSTDIR\bin"
    RMDir "$INSTDIR\share\lunavela"
    RMDir "$INSTDIR\share"
    RMDir "$INSTDIR"
FunctionEnd

Function AbrirLunavela
    ; Through the shell, so that it runs with the user's own rights, not the installer's.
    Exec '"$WINDIR\explorer.exe" "$INSTDIR\bin\lunavela.exe"'
FunctionEnd

Section
    SetShellVarContext all
    Call EsperarCierre
    ${If} $0 != 0
        !insertmacro Fallar "Lunavela está abierto: no se ha instalado nada. Ciérralo y vuelve a instalar."
    ${EndIf}

    ; Every new file is written beside the old one first: a file that cannot be written
    ; sets the error flag instead of asking, and nothing installed has changed yet.
    SetOverwrite try
    ClearErrors
    SetOutPath "$INSTDIR\bin"
    File "/oname=lunavela.exe.nuevo" "${PROGRAMA}"
    SetOutPath "$INSTDIR\share\lunavela"
    File "/oname=Semanas.ini.nuevo" "${SEMANAS}"
    ; Only the supplied copy: the program copies it once into each user's data folder.
    File "/oname=General.ini.nuevo" "${GENERAL}"
    ${If} ${Errors}
        Call QuitarNuevos
        !insertmacro Fallar "No se han podido escribir los archivos en $INSTDIR."
    ${EndIf}

    WriteUninstaller "$INSTDIR\Desinstalar.exe.nuevo"
    ${If} ${Errors}
    ${OrIfNot} ${FileExists} "$INSTDIR\Desinstalar.exe.nuevo"
        Call QuitarNuevos
        !insertmacro Fallar "No se ha podido escribir $INSTDIR\Desinstalar.exe."
    ${EndIf}

    ; Nothing installed is touched until every file there can be replaced. Leftovers of an
    ; earlier run go first, so that only what is moved now can be moved back.
    !insertmacro QuitarViejos
    Delete "$INSTDIR\Desinstalar.exe.viejo"
    StrCpy $Ocupado ""
    !insertmacro ParaCadaArchivo Apartar
    !insertmacro Apartar "$INSTDIR\Desinstalar.exe"
    ${If} $Ocupado != ""
        !insertmacro ParaCadaArchivo Devolver
        !insertmacro Devolver "$INSTDIR\Desinstalar.exe"
        Call QuitarNuevos
        !insertmacro Fallar "Otro programa está usando $Ocupado: no se ha instalado nada. Ciérralo y vuelve a instalar."
    ${EndIf}
    !insertmacro ParaCadaArchivo Poner
    !insertmacro Poner "$INSTDIR\Desinstalar.exe"
    ${If} $Ocupado != ""
        !insertmacro ParaCadaArchivo Devolver
        !insertmacro Devolver "$INSTDIR\Desinstalar.exe"
        Call QuitarNuevos
        !insertmacro Fallar "No se ha podido reemplazar $Ocupado: no se ha instalado nada."
    ${EndIf}
    !insertmacro QuitarViejos
    Delete "$INSTDIR\Desinstalar.exe.viejo"

    WriteRegStr HKLM "${CLAVE}" "DisplayName" "Lunavela"
    WriteRegStr HKLM "${CLAVE}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${CLAVE}" "Publisher" "Ordelio para Brontela"
    WriteRegStr HKLM "${CLAVE}" "DisplayIcon" "$INSTDIR\bin\lunavela.exe"
    WriteRegStr HKLM "${CLAVE}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${CLAVE}" "UninstallString" '"$INSTDIR\Desinstalar.exe"'
    WriteRegStr HKLM "${CLAVE}" "QuietUninstallString" '"$INSTDIR\Desinstalar.exe" /S'
    WriteRegDWORD HKLM "${CLAVE}" "NoModify" 1
    WriteRegDWORD HKLM "${CLAVE}" "NoRepair" 1
    ${If} ${Errors}
        !insertmacro Fallar "No se ha podido escribir la entrada de desinstalación en el registro."
    ${EndIf}

    ; The shortcut starts in the program's folder (the current output path).
    SetOutPath "$INSTDIR\bin"
    CreateShortCut "$SMPROGRAMS\Lunavela.lnk" "$INSTDIR\bin\lunavela.exe"
    ${If} ${Errors}
        !insertmacro Fallar "No se ha podido crear el acceso directo del menú Inicio."
    ${EndIf}

    ; In KiB, for the list of programs.
    ${GetSize} "$INSTDIR" "/S=0K" $1 $2 $3
    WriteRegDWORD HKLM "${CLAVE}" "EstimatedSize" $1
SectionEnd

Section "Uninstall"
    SetShellVarContext all
    Call un.EsperarCierre
    ${If} $0 != 0
        !insertmacro Fallar "Lunavela está abierto: no se ha desinstalado nada. Ciérralo y vuelve a desinstalar."
    ${EndIf}

    ; Nothing is removed until every file can be: each is moved aside first.
    !insertmacro QuitarViejos
    StrCpy $Ocupado ""
    !insertmacro ParaCadaArchivo Apartar
    ${If} $Ocupado != ""
        !insertmacro ParaCadaArchivo Devolver
        !insertmacro Fallar "Otro programa está usando $Ocupado: no se ha desinstalado nada. Ciérralo y vuelve a desinstalar."
    ${EndIf}
    !insertmacro QuitarViejos
    Delete "$INSTDIR\bin\lunavela.exe.nuevo"
    Delete "$INSTDIR\share\lunavela\Semanas.ini.nuevo"
    Delete "$INSTDIR\share\lunavela\General.ini.nuevo"
    Delete "$INSTDIR\Desinstalar.exe.nuevo"
    Delete "$INSTDIR\Desinstalar.exe.viejo"
    RMDir "$INSTDIR\bin"
    RMDir "$INSTDIR\share\lunavela"
    RMDir "$INSTDIR\share"
    ; The entry and the uninstaller last: until here Lunavela can be uninstalled again.
    Delete "$SMPROGRAMS\Lunavela.lnk"
    DeleteRegKey HKLM "${CLAVE}"
    Delete "$INSTDIR\Desinstalar.exe"
    ; Only if empty: nothing the user put there is removed.
    RMDir "$INSTDIR"
SectionEnd
