#pragma once

#include "core/UiText.h"

// Column list.
inline constexpr UiText textColumnNumber{"sl.č."};

// Grade picker and the grade sheet's save of the picked grade.
inline constexpr UiText textGradeTitle{"Známka"};
// The grade picker as a screen reader names it: the pupil it is for.
inline constexpr UiText textGradePickerName{"Známka pro %s"};
// The lists as a screen reader names them.
inline constexpr UiText textColumnListName{"Sloupce klasifikace"};
inline constexpr UiText textGradeListName{"Známky žáků"};
inline constexpr UiText textGradePickerListName{"Známky"};
inline constexpr UiText textQuickGradeNotSaved{"Známka nebyla uložena.\r\n"
                                               "Server změnu nepřijal."};
// Quick grades kept after a failed save, offered when the column's sheet opens again.
inline constexpr UiText textQuickGradeUnsaved{"Známka %s pro %s nebyla uložena."};
inline constexpr UiText textSaveItNow{"Uložit ji nyní?"};
inline constexpr UiText textSaveThemNow{"Uložit je nyní?"};
inline constexpr UiText textSaveUnsavedGrades{"Uložit"};
inline constexpr UiText textDropUnsavedGrades{"Zahodit"};

// Grade editor.
inline constexpr UiText textNoGrade{"žádná známka"};
inline constexpr UiText textGradingDateLabel{"Datum"};
inline constexpr UiText textGradingNoteLabel{"Poznámka"};
inline constexpr UiText textGradingOKButton{"OK"};
inline constexpr UiText textGradingCancelButton{"Storno"};
inline constexpr UiText textNotGivenGrade{"Není zadána známka."};
inline constexpr UiText textGradeNotSaved{"Známka nebyla uložena.\r\n"
                                          "Server změnu nepřijal, zadané údaje zůstávají."};

// Grade cancel.
inline constexpr UiText textCancelAssessment{"Zrušit hodnocení"};
inline constexpr UiText textCancelCancel{"Storno"};
inline constexpr UiText textGradeNotCancelled{"Hodnocení nebylo zrušeno.\r\n"
                                              "Server změnu nepřijal."};

// Add column.
inline constexpr UiText textOrdinalNumberLabel{"Pořadové číslo"};
inline constexpr UiText textExaminationLabel{"Typ zkoušení"};
inline constexpr UiText textGradePropertiesLabel{"Vlastnosti známky"};
inline constexpr UiText textGradeIndividual{"individuální pro každou známku"};
inline constexpr UiText textGradeSame{"stejné pro celý sloupec"};
inline constexpr UiText textTeacherLabel{"Učitel"};
inline constexpr UiText textNotGivenOrdinalNumber{"Není zadáno pořadové číslo."};
inline constexpr UiText textNotGivenTypeExamination{"Není zadán typ zkoušení"};
inline constexpr UiText textNotGivenDate{"Není zadáno datum"};
inline constexpr UiText textColumnNotAdded{"Sloupec nebyl přidán.\r\n"
                                           "Server změnu nepřijal, zadané údaje zůstávají."};
