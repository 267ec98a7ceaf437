#ifndef RESOURCE_H
#define RESOURCE_H

// Icons
#define IDI_IDLE 108
#define IDI_BUSY 135

// Tray menu
#define IDR_TRAY_MENU 129

// Configuration pages
#define IDD_DLG_INTRO 119
#define IDD_DLG_CONTROLS 120
#define IDD_DLG_CROSSPROMOTE 203

// Bitmaps: the banner and the three product pictures
#define IDB_BANNER 145
#define IDB_PRODUCT1 204
#define IDB_PRODUCT2 205
#define IDB_PRODUCT3 206

// Window commands of the main window
#define ID_CHANGEWALLPAPER 32771
#define ID_EXIT 32772
#define ID_SETTINGS 32773
#define ID_CONFIGURE 32777
#define ID_HELP 32781
// The picture history
#define ID_KEEPWALLPAPER 32790
#define ID_PREVIOUSWALLPAPER 32791
#define ID_OPENKEPTWALLPAPERS 32792
// Scene codes and the chooser
#define ID_COPYSCENECODE 32793
#define ID_OPENSCENECODE 32794
#define ID_CHOOSEWALLPAPER 32795
// The History window
#define ID_HISTORY 32796
#define IDD_SCENE_CODE 310
#define IDC_CODE_PROMPT 3101
#define IDC_CODE_EDIT 3102
#define IDC_CODE_PROBLEM 3103

#endif
