//{{NO_DEPENDENCIES}}
// Microsoft Developer Studio generated include file.
// Used by Sketchpad.rc
//
#define IDR_MAINFRAME                   128
#define IDR_SKETCHTYPE                  129
#define IDD_ABOUTBOX                    100
#define IDD_SHAPE_PROPS                 130
#define IDD_LAYERS                      131
#define IDC_LINE_WIDTH                  1000
#define IDC_LINE_COLOR                  1001
#define IDC_FILL_COLOR                  1002
#define IDC_FILLED                      1003
#define IDC_SHAPE_NAME                  1004
#define IDC_LAYER_LIST                  1005
#define IDC_LAYER_NAME                  1006
#define IDC_LAYER_VISIBLE               1007
#define IDC_LAYER_LOCKED                1008
#define IDC_LAYER_UP                    1009
#define IDC_LAYER_DOWN                  1010
// Tool command ids run in one consecutive block. They are also the keys of CSketchApp's tool map,
// a CMapWordToPtr, so each one must fit in a WORD; every id here is below 65536.
#define ID_TOOL_SELECT                  32771
#define ID_TOOL_LINE                    32772
#define ID_TOOL_RECT                    32773
#define ID_TOOL_ELLIPSE                 32774
#define ID_TOOL_TEXT                    32775
#define ID_VIEW_PALETTE                 32776
#define ID_VIEW_PREVIEW                 32777
#define ID_EDIT_PROPERTIES              32778
#define ID_EDIT_LAYERS                  32779
#define ID_EDIT_GROUP                   32780
#define ID_EDIT_UNGROUP                 32781

// Next default values for new objects
//
#ifdef APSTUDIO_INVOKED
#ifndef APSTUDIO_READONLY_SYMBOLS
#define _APS_NEXT_RESOURCE_VALUE        132
#define _APS_NEXT_COMMAND_VALUE         32782
#define _APS_NEXT_CONTROL_VALUE         1011
#define _APS_NEXT_SYMED_VALUE           101
#endif
#endif
