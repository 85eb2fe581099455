; The Windows installer: Lunavela into Program Files, a Start-menu entry and an uninstaller.
; It asks only for the folder. Each user's stored date lives in that user's
; %APPDATA%\Lunavela\General.ini, which neither an upgrade nor the uninstaller touches.
;
;   makensis -DVERSION=1.01 -DPROGRAMA=lunavela.exe -DSEMANAS=Semanas.ini
;            -DGENERAL=General.ini -DICONO=icono.ico -DSALIDA=Lunavela-1.01-setup.exe lunavela.nsi
;
; The layout is the installed one the program recognises (bin\ beside share\lunavela\):
; it then keeps General.ini in the user's data folder even when it could write beside itself.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true

!include "MUI2.nsh"

!define CLAVE "Software\Microsoft\Windows\CurrentVersion\Uninstall\Lunavela"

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

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Spanish"

Section
    SetShellVarContext all
    SetOutPath "$INSTDIR\share\lunavela"
    File "/oname=Semanas.ini" "${SEMANAS}"
    ; Only the supplied copy: the program copies it once into each user's data folder.
    File "/oname=General.ini" "${GENERAL}"
    SetOutPath "$INSTDIR\bin"
    File "/oname=lunavela.exe" "${PROGRAMA}"
    WriteUninstaller "$INSTDIR\Desinstalar.exe"
    ; The shortcut starts in the program's folder (the current output path).
    CreateShortCut "$SMPROGRAMS\Lunavela.lnk" "$INSTDIR\bin\lunavela.exe"

    WriteRegStr HKLM "${CLAVE}" "DisplayName" "Lunavela"
    WriteRegStr HKLM "${CLAVE}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${CLAVE}" "Publisher" "Ordelio para Brontela"
    WriteRegStr HKLM "${CLAVE}" "DisplayIcon" "$INSTDIR\bin\lunavela.exe"
    WriteRegStr HKLM "${CLAVE}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${CLAVE}" "UninstallString" '"$INSTDIR\Desinstalar.exe"'
    WriteRegStr HKLM "${CLAVE}" "QuietUninstallString" '"$INSTDIR\Desinstalar.exe" /S'
    WriteRegDWORD HKLM "${CLAVE}" "NoModify" 1
    WriteRegDWORD HKLM "${CLAVE}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    SetShellVarContext all
    Delete "$SMPROGRAMS\Lunavela.lnk"
    Delete "$INSTDIR\bin\lunavela.exe"
    RMDir "$INSTDIR\bin"
    Delete "$INSTDIR\share\lunavela\Semanas.ini"
    Delete "$INSTDIR\share\lunavela\General.ini"
    RMDir "$INSTDIR\share\lunavela"
    RMDir "$INSTDIR\share"
    Delete "$INSTDIR\Desinstalar.exe"
    ; Only if empty: nothing the user put there is removed.
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${CLAVE}"
SectionEnd
