#pragma once

#include "core/UiText.h"

// Texts of the class book, absence and grading records, worded as the school's users know
// them (slips included).

// Kinds of teaching of a class book entry.
inline constexpr UiText textTeachingTimetable{"výuka podle rozvrhu"};
inline constexpr UiText textTeachingSubstituted{"suplováno odborně"};
inline constexpr UiText textTeachingSupervised{"dozorováno"};
inline constexpr UiText textTeachingCancelled{"výuka odpadla"};

// Types of a kind of absence.
inline constexpr UiText textAbsenceTypeExcused{"omluvená"};
inline constexpr UiText textAbsenceTypeUnexcused{"neomluvená"};
inline constexpr UiText textAbsenceTypeNotCounted{"nezapočítává se do absence"};
inline constexpr UiText textAbsenceTypeCancel{"zrušit absenci"};

// Places of a kind of absence.
inline constexpr UiText textAbsenceOVTeaching{"absence z výuky"};
inline constexpr UiText textAbsenceOVVocational{"absence y odoborného výciviku"};

// The kind standing for no absence, offered first among the school's kinds.
inline constexpr UiText textAbsenceKindNoAbbrev{"-"};
inline constexpr UiText textAbsenceKindNoName{"žádná absence"};

// First info line of a grade column whose marks each have their own date and note.
inline constexpr UiText textIndividualSettingsGrades{"Individuální nastavení známek"};
