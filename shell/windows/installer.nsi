; The Windows installer of Morvelan, made with NSIS (makensis) from the staged install tree by
; shell/windows/package.cmake, which lists its files for the installer (FILES) and for the
; uninstaller (UNFILES):
;   makensis -DVERSION=1.0.0 -DICON=<.ico> -DLICENSE=<text> -DFILES=<.nsh> -DUNFILES=<.nsh>
;            -DOUTFILE=<setup.exe> installer.nsi
;
; It installs for the current user (no administrator rights): the files under
; %LOCALAPPDATA%\Programs\Morvelan, a Start-menu shortcut, the .mvlg and .mvl file types
; (opening one starts `morvelan.exe FILE`), and an entry in Windows' list of installed
; programs. The shortcut and the file types start the program with --logs-in-data-folder, so
; that its logs go to the player's data folder, whatever working folder Windows gives it.
; Installed over an earlier version, it first runs that version's uninstaller, in place (with
; /UPGRADE, which keeps the endgame tables). /S
; installs silently. The uninstaller removes what was installed, and the endgame tables the
; program built in its cache (it builds them again), but nothing of the player's: games,
; positions and logs stay, and so do the settings.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"

!define NAME "Morvelan"
!define PROGRAM "morvelan.exe"
!define UNINSTALLER "uninstall.exe"
; The entry in the list of installed programs, where an upgrade finds the installation.
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Morvelan"
; The tables the program builds in its cache (computer/CacheFolder.h).
!define CACHE "$LOCALAPPDATA\morvelan"
!define TABLES "endgame-5.mvt"
; The file types' names in the registry.
!define GAME_TYPE "Morvelan.Game"
!define POSITION_TYPE "Morvelan.Position"
; SHChangeNotify: the shell reads the file types again.
!define SHCNE_ASSOCCHANGED 0x08000000
!define SHCNF_IDLIST 0

Name "${NAME}"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\${NAME}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails nevershow
ShowUninstDetails nevershow

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1036 "ProductName" "${NAME}"
VIAddVersionKey /LANG=1036 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "FileDescription" "${NAME} ${VERSION}"
VIAddVersionKey /LANG=1036 "LegalCopyright" "GPL-3.0-or-later"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\${PROGRAM}"
!define MUI_FINISHPAGE_RUN_PARAMETERS "--logs-in-data-folder"
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "French"

; Registers a file type: its extension, its name, its icon and how it is opened.
!macro FileType EXTENSION TYPE DESCRIPTION
    WriteRegStr HKCU "Software\Classes\${EXTENSION}" "" "${TYPE}"
    WriteRegStr HKCU "Software\Classes\${TYPE}" "" "${DESCRIPTION}"
    WriteRegStr HKCU "Software\Classes\${TYPE}\DefaultIcon" "" "$INSTDIR\${PROGRAM},0"
    WriteRegStr HKCU "Software\Classes\${TYPE}\shell\open\command" "" \
        '"$INSTDIR\${PROGRAM}" --logs-in-data-folder "%1"'
!macroend

; Removes a file type, the extension only while it is still ours.
!macro RemoveFileType EXTENSION TYPE
    ReadRegStr $0 HKCU "Software\Classes\${EXTENSION}" ""
    ${If} $0 == "${TYPE}"
        DeleteRegKey HKCU "Software\Classes\${EXTENSION}"
    ${EndIf}
    DeleteRegKey HKCU "Software\Classes\${TYPE}"
!macroend

Section "Morvelan"
    ; An earlier version goes first, by its own uninstaller, run where it is (_?=) and waited
    ; for; the player's files are not the installation's, so they stay.
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 != ""
    ${AndIf} ${FileExists} "$0\${UNINSTALLER}"
        ExecWait '"$0\${UNINSTALLER}" /S /UPGRADE _?=$0'
        Delete "$0\${UNINSTALLER}"
    ${EndIf}

    SetOutPath "$INSTDIR"
    !include "${FILES}"
    WriteUninstaller "$INSTDIR\${UNINSTALLER}"

    CreateShortcut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\${PROGRAM}" "--logs-in-data-folder" \
        "$INSTDIR\${PROGRAM}" 0
    !insertmacro FileType ".mvlg" "${GAME_TYPE}" "Partie de Morvelan"
    !insertmacro FileType ".mvl" "${POSITION_TYPE}" "Position de Morvelan"
    System::Call 'shell32::SHChangeNotify(i ${SHCNE_ASSOCCHANGED}, i ${SHCNF_IDLIST}, p 0, p 0)'

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${NAME}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${PROGRAM},0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
    ; The installed files one by one, then their folders if nothing else is left in them.
    !include "${UNFILES}"
    Delete "$INSTDIR\${UNINSTALLER}"
    RMDir "$INSTDIR"

    Delete "$SMPROGRAMS\${NAME}.lnk"
    !insertmacro RemoveFileType ".mvlg" "${GAME_TYPE}"
    !insertmacro RemoveFileType ".mvl" "${POSITION_TYPE}"
    System::Call 'shell32::SHChangeNotify(i ${SHCNE_ASSOCCHANGED}, i ${SHCNF_IDLIST}, p 0, p 0)'
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    ; An upgrade keeps the tables, which the new version reads if their format is its own.
    ${un.GetParameters} $0
    ClearErrors
    ${un.GetOptions} $0 "/UPGRADE" $1
    ${If} ${Errors}
        Delete "${CACHE}\${TABLES}"
        RMDir "${CACHE}"
    ${EndIf}
SectionEnd
