// The ids of the library's resources and of the controls in its dialogs.
#pragma once

#define IDD_LAYERS 106
#define IDD_POLYLINE_STYLE 109
#define IDD_POLYGON_STYLE 110
#define IDD_LABEL_STYLE 111
#define IDD_ICON_STYLE 112

#define IDC_ZOOM_IN 113
#define IDC_ZOOM_OUT 114
#define IDC_SELECT_RECTANGLE 116
#define IDC_SELECT_CIRCLE 117
#define IDC_OVER_OBJECT 121
#define IDC_PAN 123

// In several dialogs
#define IDC_TYPE 1043
#define IDC_SAMPLE 1046
#define IDC_FONT 1053
#define IDC_COLOUR 1054
#define IDC_HALO 1058
#define IDC_SHADE 1059
#define IDC_FONT_SIZE 1061

// Layers
#define IDC_LAYER_LIST 1036
#define IDC_MOVE_UP 1037
#define IDC_MOVE_DOWN 1038

// Polyline style
#define IDC_LINE_COLOUR 1042
#define IDC_LINE_WIDTH 1045

// Polygon style
#define IDC_FILL_COLOUR 1044
#define IDC_FILL_TYPE 1047
#define IDC_FILL_BACK_COLOUR 1048
#define IDC_USE_FILL_BACK_COLOUR 1049
#define IDC_BORDER_TYPE 1050
#define IDC_BORDER_COLOUR 1051
#define IDC_BORDER_WIDTH 1052

// Label style
#define IDC_BACK_COLOUR 1055
#define IDC_BOLD 1056
#define IDC_ITALIC 1057
// These numbers do not follow LMR_LabelPosition, so subtracting IDC_TOP_LEFT does not give a
// position: IDC_BOTTOM_CENTER is 1063 + 5, yet LMR_POSITION_BOTTOM_CENTER is 7.
#define IDC_TOP_LEFT 1063
#define IDC_TOP_CENTER 1065
#define IDC_TOP_RIGHT 1066
#define IDC_MIDDLE_LEFT 1067
#define IDC_BOTTOM_CENTER 1068
#define IDC_MIDDLE_RIGHT 1069
#define IDC_BOTTOM_LEFT 1070
#define IDC_BOTTOM_RIGHT 1071
#define IDC_OFFSET 1072
// Lies past IDC_OFFSET, so a range from IDC_TOP_LEFT to here would take in a control that is not a
// position.
#define IDC_CENTER 1073

// Icon style
#define IDC_SHAPE_LIST 1035
// The same number as IDC_BACK_COLOUR. An id has to be unique only within its own dialog, so these
// two must not meet in one.
#define IDC_KEY_COLOUR 1055
#define IDC_BROWSE 1088
#define IDC_PATH 1089
