; Skyloom installer: a per-user installation without administrator rights.
;
; Defines given by the build (installer/CMakeLists.txt):
;   SKYLOOM_EXE, WEBLAUNCH_EXE, RENDER_EXE  the programs (RENDER_EXE: the command-line renderer)
;   VERSION                     major.minor of the product
;   DATA_DIR                    language files and help pages
;   LANGUAGES_INSTALL, LANGUAGES_UNINSTALL  generated File and Delete lines for the language files
;   ICON                        the installer's icon
;   OUTFILE                     the setup program to write
;   AMD64                       build the 64-bit variant (the programs must be 64-bit too);
;                               the shipped installer is 32-bit
;
; Command line of the setup program, besides NSIS's own /S (silent) and /D=folder:
;   /NOLOGONSTART               leave out "Start Skyloom when I log on" (a silent install
;                               otherwise takes it as chosen)

Unicode true
!ifdef AMD64
  Target amd64-unicode
!else
  Target x86-unicode
!endif
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"

!define PRODUCT "Skyloom"
!define MAKER "Quillon"
!ifndef VERSION
  !error "VERSION comes from the build (installer/CMakeLists.txt)"
!endif
!define SETTINGS_KEY "Software\Quillon\Skyloom"
!define MAKER_KEY "Software\Quillon"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Skyloom"
!define HOME_PAGE "https://www.example.com/skyloom/"
!define WINDOW_CLASS "SkyloomWindowClass"
!define WINDOW_TITLE "Skyloom"
!define WALLPAPER "skyloom.bmp"
!define LOGON_COMMAND '"$INSTDIR\skyloom.exe" -CHANGEWALLPAPER'

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Skyloom"
InstallDirRegKey HKCU "${SETTINGS_KEY}" "AppDir"
RequestExecutionLevel user
ManifestDPIAware true
ShowInstDetails nevershow
ShowUninstDetails nevershow
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0.0"
VIFileVersion "${VERSION}.0.0"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "CompanyName" "${MAKER}"
VIAddVersionKey "FileDescription" "${PRODUCT} ${VERSION} Setup"
VIAddVersionKey "FileVersion" "${VERSION}.0.0"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "Copyright (C) ${MAKER}"
VIAddVersionKey "OriginalFilename" "skyloom_setup.exe"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_WELCOMEPAGE_TEXT "$(SKY_WELCOME)"
!define MUI_FINISHPAGE_RUN "$INSTDIR\skyloom.exe"
!define MUI_FINISHPAGE_RUN_PARAMETERS "-CHANGEWALLPAPER"
!define MUI_FINISHPAGE_RUN_TEXT "$(SKY_RUN_NOW)"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\help.htm"
!define MUI_FINISHPAGE_SHOWREADME_TEXT "$(SKY_SHOW_HELP)"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"
; The other languages of Skyloom; Setup shows the one of Windows, else English.
!insertmacro MUI_LANGUAGE "Czech"
!insertmacro MUI_LANGUAGE "Danish"
!insertmacro MUI_LANGUAGE "Dutch"
!insertmacro MUI_LANGUAGE "Finnish"
!insertmacro MUI_LANGUAGE "French"
!insertmacro MUI_LANGUAGE "German"
!insertmacro MUI_LANGUAGE "Greek"
!insertmacro MUI_LANGUAGE "Hungarian"
!insertmacro MUI_LANGUAGE "Italian"
!insertmacro MUI_LANGUAGE "Japanese"
!insertmacro MUI_LANGUAGE "Korean"
!insertmacro MUI_LANGUAGE "Norwegian"
!insertmacro MUI_LANGUAGE "Polish"
!insertmacro MUI_LANGUAGE "PortugueseBR"
!insertmacro MUI_LANGUAGE "Romanian"
!insertmacro MUI_LANGUAGE "Russian"
!insertmacro MUI_LANGUAGE "SerbianLatin"
!insertmacro MUI_LANGUAGE "SimpChinese"
!insertmacro MUI_LANGUAGE "Slovak"
!insertmacro MUI_LANGUAGE "Slovenian"
!insertmacro MUI_LANGUAGE "Spanish"
!insertmacro MUI_LANGUAGE "Swedish"
!insertmacro MUI_LANGUAGE "Turkish"
!insertmacro MUI_LANGUAGE "Ukrainian"
!include "${__FILEDIR__}/languages.nsh"

; 1 when setup found Skyloom running and ended it.
Var WasRunning

; Asks a running Skyloom to end (WM_CLOSE to its hidden main window) and waits
; until it has, so its program file can be replaced or removed.
!macro STOP_SKYLOOM_FUNCTION PREFIX
Function ${PREFIX}Stop_Skyloom
  Push $0
  Push $1
  retry:
  FindWindow $0 "${WINDOW_CLASS}" "${WINDOW_TITLE}"
  ${If} $0 <> 0
    StrCpy $WasRunning 1
    System::Call 'user32::PostMessage(p r0, i 0x0010, p 0, p 0)'
    ; A picture being made finishes first, so allow for a slow one (30 s).
    StrCpy $1 0
    ${Do}
      Sleep 100
      IntOp $1 $1 + 1
      FindWindow $0 "${WINDOW_CLASS}" "${WINDOW_TITLE}"
      ${If} $0 = 0
      ${OrIf} $1 >= 300
        ${Break}
      ${EndIf}
    ${Loop}
    ${If} $0 <> 0
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(SKY_STILL_RUNNING)" /SD IDCANCEL IDRETRY retry
      Abort "$(SKY_STILL_RUNNING_SHORT)"
    ${EndIf}
    ; The window goes a moment before the process; wait until its file is free.
    StrCpy $1 0
    ${Do}
      ${IfNot} ${FileExists} "$INSTDIR\skyloom.exe"
        ${Break}
      ${EndIf}
      ClearErrors
      FileOpen $0 "$INSTDIR\skyloom.exe" a
      ${IfNot} ${Errors}
        FileClose $0
        ${Break}
      ${EndIf}
      Sleep 100
      IntOp $1 $1 + 1
      ${If} $1 >= 50
        ${Break}
      ${EndIf}
    ${Loop}
  ${EndIf}
  Pop $1
  Pop $0
FunctionEnd
!macroend
!insertmacro STOP_SKYLOOM_FUNCTION ""
!insertmacro STOP_SKYLOOM_FUNCTION "un."

; The Start menu folder of earlier versions.
!macro REMOVE_OLD_START_MENU_FOLDER
  Delete "$SMPROGRAMS\Skyloom\Skyloom.lnk"
  Delete "$SMPROGRAMS\Skyloom\New Wallpaper Now.lnk"
  Delete "$SMPROGRAMS\Skyloom\Skyloom Help.lnk"
  Delete "$SMPROGRAMS\Skyloom\Skyloom Home Page.lnk"
  Delete "$SMPROGRAMS\Skyloom\Uninstall Skyloom.lnk"
  RMDir "$SMPROGRAMS\Skyloom"
!macroend

; The settings store the folder without a trailing backslash.
Function Install_Dir_Without_Backslash
  Push $0
  StrCpy $0 $INSTDIR 1 -1
  ${While} $0 == "\"
    StrCpy $INSTDIR $INSTDIR -1
    StrCpy $0 $INSTDIR 1 -1
  ${EndWhile}
  Pop $0
FunctionEnd

Section "Skyloom" SecMain
  SectionIn RO
  SetShellVarContext current
  Call Install_Dir_Without_Backslash
  StrCpy $WasRunning 0
  Call Stop_Skyloom

  SetOutPath "$INSTDIR"
  File "/oname=skyloom.exe" "${SKYLOOM_EXE}"
  File "/oname=weblaunch.exe" "${WEBLAUNCH_EXE}"
  ; For reproducing a picture from the command line.
  File "/oname=skyloom_render.exe" "${RENDER_EXE}"
  File "${DATA_DIR}\help.htm"
  File "${DATA_DIR}\sky_translations.htm"
  File "${DATA_DIR}\help_classic.png"
  File "${DATA_DIR}\help_deep.png"
  File "${DATA_DIR}\help_telescope.png"
  File "${DATA_DIR}\help_cube.png"
  File "${DATA_DIR}\help_panorama.png"
  File "${DATA_DIR}\help_desk.png"
  File "${DATA_DIR}\help_history.png"
  !include "${LANGUAGES_INSTALL}"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; Read by both programs: where the data files are, and the name this setup
  ; program was started under (setup_1234.exe carries affiliate 1234).
  WriteRegStr HKCU "${SETTINGS_KEY}" "AppDir" "$INSTDIR"
  WriteRegStr HKCU "${SETTINGS_KEY}" "InstallerFilename" "$EXEFILE"

  ; The logon start is its own choice (the next section); an upgrade that
  ; leaves it out removes the one an earlier installation made.
  DeleteRegValue HKCU "${RUN_KEY}" "${PRODUCT}"

  ; One entry in the Start menu. Earlier versions made a folder of five.
  !insertmacro REMOVE_OLD_START_MENU_FOLDER
  CreateShortcut "$SMPROGRAMS\Skyloom.lnk" "$INSTDIR\skyloom.exe" "-CONFIGURE" "$INSTDIR\skyloom.exe" 0

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\skyloom.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${MAKER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "URLInfoAbout" "${HOME_PAGE}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "$(SKY_LOGON_SECTION)" SecLogon
  ; Skyloom starts at logon and gives the desktop a new picture then.
  WriteRegStr HKCU "${RUN_KEY}" "${PRODUCT}" '${LOGON_COMMAND}'
SectionEnd

; A silent upgrade leaves Skyloom running as it found it, started the way the
; logon entry starts it; an interactive one offers the start on its last page.
Section "-Restart"
  ${If} ${Silent}
  ${AndIf} $WasRunning = 1
    Exec '${LOGON_COMMAND}'
  ${EndIf}
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SecMain} "$(SKY_MAIN_INFO)"
  !insertmacro MUI_DESCRIPTION_TEXT ${SecLogon} "$(SKY_LOGON_INFO)"
!insertmacro MUI_FUNCTION_DESCRIPTION_END

Function .onInit
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/NOLOGONSTART" $1
  ${IfNot} ${Errors}
    !insertmacro UnselectSection ${SecLogon}
  ${EndIf}
FunctionEnd

Section "Uninstall"
  SetShellVarContext current
  Call un.Stop_Skyloom

  DeleteRegValue HKCU "${RUN_KEY}" "${PRODUCT}"

  Delete "$SMPROGRAMS\Skyloom.lnk"
  !insertmacro REMOVE_OLD_START_MENU_FOLDER

  Delete "$INSTDIR\skyloom.exe"
  Delete "$INSTDIR\weblaunch.exe"
  Delete "$INSTDIR\skyloom_render.exe"
  Delete "$INSTDIR\help.htm"
  Delete "$INSTDIR\sky_translations.htm"
  Delete "$INSTDIR\help_classic.png"
  Delete "$INSTDIR\help_deep.png"
  Delete "$INSTDIR\help_telescope.png"
  Delete "$INSTDIR\help_cube.png"
  Delete "$INSTDIR\help_panorama.png"
  Delete "$INSTDIR\help_desk.png"
  Delete "$INSTDIR\help_history.png"
  !include "${LANGUAGES_UNINSTALL}"
  ; The wallpaper Skyloom made, beside the program or, when that folder was
  ; read-only, in the local application data.
  Delete "$INSTDIR\${WALLPAPER}"
  Delete "$INSTDIR\${WALLPAPER}.tmp"
  Delete "$LOCALAPPDATA\Skyloom\${WALLPAPER}"
  Delete "$LOCALAPPDATA\Skyloom\${WALLPAPER}.tmp"
  RMDir "$LOCALAPPDATA\Skyloom"
  Delete "$INSTDIR\uninstall.exe"
  ; Only when empty: translations the user added stay.
  RMDir "$INSTDIR"

  DeleteRegKey HKCU "${SETTINGS_KEY}"
  DeleteRegKey /ifempty HKCU "${MAKER_KEY}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
