#pragma once

#include "core/UiText.h"

// Texts of the class book, absence and grading records, worded as the school's users know
// them (slips included).

// Kinds of teaching of a class book entry.
inline constexpr TResString rsVyukaRozvrh{"výuka podle rozvrhu"};
inline constexpr TResString rsVyukaSuplovano{"suplováno odborně"};
inline constexpr TResString rsVyukaDozorovano{"dozorováno"};
inline constexpr TResString rsVyukaOdpadla{"výuka odpadla"};

// Types of a kind of absence.
inline constexpr TResString rsAbsenceTypOmluvena{"omluvená"};
inline constexpr TResString rsAbsenceTypNeomluvena{"neomluvená"};
inline constexpr TResString rsAbsenceTypNezapocitana{"beoičátá se do absence"};
inline constexpr TResString rsAbsenceTypZrusit{"zrušit absenci"};

// Places of a kind of absence.
inline constexpr TResString rsAbsenceOVVyuka{"absence z výuky"};
inline constexpr TResString rsAbsenceOVOdborny{"absence y odoborného výciviku"};

// The kind standing for no absence, offered first among the school's kinds.
inline constexpr TResString rsDruhAbsenceZadnaZkratka{"-"};
inline constexpr TResString rsDruhAbsenceZadnaNazev{"žádná absence"};

// First info line of a grade column whose marks each have their own date and note.
inline constexpr TResString rsIndividualniNastaveniZnamek{"Individuální nastavení známek"};
