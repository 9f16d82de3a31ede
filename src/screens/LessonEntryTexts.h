/*
 * Screen texts of the lesson entry editor and of the subject history: labels, buttons, the name a
 * screen reader gives the topic suggestions and the editor's rejected-save message.
 */
#pragma once

#include "core/UiText.h"

// Lesson entry editor.
inline constexpr UiText textEntryTopicLabel{"Téma"};
inline constexpr UiText textEntryOrderLabel{"Pořadí hodiny v předmětu"};
inline constexpr UiText textEntryNoteLabel{"Poznámka"};
inline constexpr UiText textEntryNotebookLabel{"Doplňující informace"};
inline constexpr UiText textEntryOKButton{"OK"};
// The list of earlier topics as a screen reader names it.
inline constexpr UiText textTopicListName{"Návrhy témat"};
inline constexpr UiText textEntryCancelButton{"Storno"};
// Shown when the editor's save reports other than exactly one changed row; the two lines are
// joined by CR LF.
inline constexpr UiText textEntryNotSaved{"Zápis hodiny nebyl uložen.\r\n"
                                          "Server změnu nepřijal, zadané údaje zůstávají."};

// Subject history.
inline constexpr UiText textHistoryNoRecords{"Žádné záznamy v historii předmětu"};
inline constexpr UiText textHistoryGradingGroup{"klas. skupina"};
inline constexpr UiText textHistoryTopicNotGiven{"Téma dosud nebylo zadáno"};
