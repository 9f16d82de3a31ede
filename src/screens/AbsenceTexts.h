#pragma once

#include "core/UiText.h"

// Pupil absence editor, absence type picker and absence sheet.
inline constexpr UiText textAbsenceKindLabel{"Druh absence"};
inline constexpr UiText textAbsenceReasonLabel{"Důvod absence"};
inline constexpr UiText textAbsenceOKButton{"OK"};
inline constexpr UiText textAbsenceCancelButton{"Storno"};
inline constexpr UiText textChooseAbsenceKind{"Vyberte druh absence"};
inline constexpr UiText textAbsenceKindListName{"Druhy absence"};
