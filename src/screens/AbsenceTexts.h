#pragma once

#include "core/UiText.h"

// Pupil absence editor, absence type picker and absence sheet.
inline constexpr TResString rsDruhAbsenceLabel{"Druh absence"};
inline constexpr TResString rsDuvodAbsenceLabel{"Důvod absence"};
inline constexpr TResString rsAbsenceOKButton{"OK"};
inline constexpr TResString rsAbsenceStornoButton{"Storno"};
inline constexpr TResString rsVyberteDruhAbsence{"Vyberte druh absence"};
