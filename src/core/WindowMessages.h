#pragma once

// Numbered window messages. The first block names the screens: each number is also the
// `Message` of a navigation context and the title bar's screen type. The second block
// carries pickers' results and actions to the main window or the active screen.
enum WindowMessage : unsigned {
    WM_ACCESS_POINT = 0x0464,
    WM_CONNECTING = 0x0465,
    WM_LOGIN = 0x0466,
    WM_LOGIN_LOGGED_OUT = 0x0467,
    WM_LOGIN_ERROR = 0x0468,
    WM_DASHBOARD = 0x0469,
    WM_OVERVIEW_CLASS = 0x046A,
    WM_COLUMNS_CLASS = 0x046B,
    WM_COLUMNS_GROUP = 0x046C,
    WM_GRADING_CLASS = 0x046D,
    WM_GRADING_GROUP = 0x046E,
    WM_GRADE_EDIT_CLASS = 0x046F,
    WM_GRADE_EDIT_GROUP = 0x0470,
    WM_ADD_COLUMN_CLASS = 0x0471,
    WM_ADD_COLUMN_GROUP = 0x0472,
    WM_RECORD_CLASS = 0x0473,
    WM_RECORD_NOW = 0x0474,
    WM_OVERVIEW_TEACHER = 0x0475,
    WM_RECORD_TEACHER = 0x0476,
    WM_ENTRY_CLASS = 0x0477,
    WM_ENTRY_NOW = 0x0478,
    WM_ENTRY_TEACHER = 0x0479,
    WM_PUPIL_ABSENCE_CLASS = 0x047A,
    WM_PUPIL_ABSENCE_NOW = 0x047B,
    WM_PUPIL_ABSENCE_TEACHER = 0x047C,
    WM_ABSENCE_CLASS = 0x047D,
    WM_ABSENCE_NOW = 0x047E,
    WM_ABSENCE_TEACHER = 0x047F,
    WM_HISTORY_CLASS = 0x0480,
    WM_HISTORY_NOW = 0x0481,
    WM_HISTORY_TEACHER = 0x0482,
    WM_UNWRITTEN_LESSONS = 0x0483,

    WM_PICK_CANCEL = 0x05F4,
    WM_PICK_SELECT = 0x05F5,
    WM_ACTION_BACK = 0x05F6,
    WM_UPDATE_TITLE = 0x05F7,
    WM_ACTION_EDIT = 0x05F8,
    WM_ACTION_MULTI_CHOICE = 0x05F9,
    WM_ACTION_OK = 0x05FA,
    WM_ACTION_HISTORY = 0x05FC,
    // wParam is a DayStep.
    WM_ACTION_DAY = 0x05FD,
};

// Which day a day overview shows next.
enum DayStep : int { DayStepBefore = -1, DayStepToday = 0, DayStepAfter = 1, DayStepCalendar = 2 };
