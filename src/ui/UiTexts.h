/*
 * Czech texts of the main window: captions, message box titles, tooltip hints and keys, and title
 * templates whose %s slots are filled in order. Every TitleBarAction has a textHint entry;
 * Settings, ActivationKey, LogOut and About have no textKey entry, and ActivationKey, LogOut and
 * About also have a textItem entry.
 */
#pragma once

#include "core/UiText.h"

// Texts of the main window.
inline constexpr UiText textAppCaption{"Velmora"};
// The \r\n splits the about text into two lines.
inline constexpr UiText textAboutText{"Velmora\r\nVerze: 3.1.2"};
// Titles of the message boxes.
inline constexpr UiText textBoxTitleError{"Chyba"};
// Message box titles sit beside textBoxTitleError.
inline constexpr UiText textBoxTitleInformation{"Informace"};
inline constexpr UiText textBoxTitleQuestion{"Dotaz"};

// Hints of the Settings, AddColumn and Refresh actions; the keys of AddColumn and Refresh come
// further down.
inline constexpr UiText textHintSettings{"Nastavení"};
inline constexpr UiText textHintAddColumn{"Přidání sloupce"};
inline constexpr UiText textHintRefresh{"Obnovení dat"};
// Our names of the title bar's buttons and their keys, shown in the tooltips.
inline constexpr UiText textToolTipKey{"%s (%s)"};
// Hints and keys are kept apart, so that textToolTipKey can join a hint with its key text.
inline constexpr UiText textHintBack{"Zpět"};
inline constexpr UiText textHintEdit{"Upravit"};
inline constexpr UiText textHintMultiChoice{"Hromadný výběr"};
inline constexpr UiText textHintOK{"Potvrdit"};
inline constexpr UiText textHintCancel{"Storno"};
inline constexpr UiText textHintMenu{"Nabídka"};
inline constexpr UiText textHintHistory{"Historie předmětu"};
// A key text may list several shortcuts, separated by commas, as a single string.
inline constexpr UiText textKeyBack{"Esc, Backspace, Alt+←"};
inline constexpr UiText textKeyEdit{"F2"};
inline constexpr UiText textKeyMultiChoice{"Ctrl+M"};
inline constexpr UiText textKeyOK{"Ctrl+Enter"};
inline constexpr UiText textKeyCancel{"Esc"};
inline constexpr UiText textKeyMenu{"F10"};
// Two shortcuts, listed in one string.
inline constexpr UiText textKeyAddColumn{"Insert, Ctrl+N"};
inline constexpr UiText textKeyRefresh{"F5"};
inline constexpr UiText textKeyHistory{"Ctrl+H"};
// Hints and keys of the other-day buttons and the day calendar, in TitleBarAction order.
inline constexpr UiText textHintPreviousDay{"Předchozí den"};
inline constexpr UiText textHintToday{"Dnes"};
inline constexpr UiText textHintNextDay{"Další den"};
inline constexpr UiText textHintPickDay{"Vybrat den v kalendáři"};
inline constexpr UiText textKeyPreviousDay{"Ctrl+←"};
inline constexpr UiText textKeyToday{"Ctrl+Home"};
inline constexpr UiText textKeyNextDay{"Ctrl+→"};
inline constexpr UiText textKeyPickDay{"Ctrl+D"};
// The caption of the button that returns to today.
inline constexpr UiText textButtonToday{"dnes"};
// ActivationKey, LogOut and About each have an item caption and a separate hint.
inline constexpr UiText textItemActivationKey{"Změnit aktivační klíč"};
inline constexpr UiText textHintActivationKey{"Změna aktivačního klíče"};
inline constexpr UiText textItemLogOut{"Odhlásit"};
inline constexpr UiText textHintLogOut{"Odhlášení uživatele"};
inline constexpr UiText textItemAbout{"O aplikaci"};
inline constexpr UiText textHintAbout{"Informace o aplikaci"};

// Title bar texts by screen type.
inline constexpr UiText textTitleAccessPoint{"Nastavení přístupového bodu"};
inline constexpr UiText textTitleConnecting{"Připojení k webové službě"};
// Two slots, filled in order.
inline constexpr UiText textTitleSchoolYear{"Školní rok %s, %s. pololetí"};
inline constexpr UiText textTitleClassBook{"Třídní kniha %s"};
// dayText fills this with the Czech weekday and then the short date.
inline constexpr UiText textTitleDay{"%s %s"};
inline constexpr UiText textTitleWholeClass{"celá třída, %s"};
inline constexpr UiText textTitleGradingGroupDate{"klas. skupina %s, %s"};
inline constexpr UiText textTitleGradingClasses{"Klasifikace třídy %s"};
inline constexpr UiText textTitleGradingGroup{"Klasifikační skupina %s"};
// Same pattern as textToolTipKey, but a separate text.
inline constexpr UiText textTitleSubject{"%s (%s)"};
inline constexpr UiText textTitleClass{"Třída %s, %s"};
inline constexpr UiText textTitleGradingGroupSubject{"Klasifikační skupina %s, %s"};
// A generic pair of two parts joined by a comma.
inline constexpr UiText textTitlePair{"%s, %s"};
inline constexpr UiText textTitleAddColumn{"Přidat sloupec"};
inline constexpr UiText textTitleClassBookTeachers{"Třídní kniha učitele"};
inline constexpr UiText textTitleHistorySubject{"Historie předmětu"};

// The notice shown while a server call takes long.
inline constexpr UiText textCommunicationSeServer{"Komunikace se serverem…"};
// A standalone cancel caption, separate from textHintCancel.
inline constexpr UiText textCancel{"Zrušit"};
