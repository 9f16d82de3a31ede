#pragma once

#include "core/UiText.h"

// Texts of the main window.
inline constexpr TResString rsAppCaption{"Velmora"};
inline constexpr TResString rsAboutText{"Velmora pro Windows\r\nVerze: 3.1.2"};

inline constexpr TResString rsHintSettings{"Nastavení"};
inline constexpr TResString rsHintAddColumn{"Přidání sloupce"};
inline constexpr TResString rsHintRefresh{"Obnovení dat"};
// Our names of the title bar's buttons and their keys, shown in the tooltips.
inline constexpr TResString rsToolTipKey{"%s (%s)"};
inline constexpr TResString rsHintBack{"Zpět"};
inline constexpr TResString rsHintEdit{"Upravit"};
inline constexpr TResString rsHintMultiChoise{"Hromadný výběr"};
inline constexpr TResString rsHintOK{"Potvrdit"};
inline constexpr TResString rsHintCancel{"Storno"};
inline constexpr TResString rsHintMenu{"Nabídka"};
inline constexpr TResString rsHintHistory{"Historie předmětu"};
inline constexpr TResString rsKeyBack{"Backspace, Alt+←"};
inline constexpr TResString rsKeyEdit{"F2"};
inline constexpr TResString rsKeyMultiChoise{"Ctrl+M"};
inline constexpr TResString rsKeyOK{"Ctrl+Enter"};
inline constexpr TResString rsKeyCancel{"Esc"};
inline constexpr TResString rsKeyMenu{"F10"};
inline constexpr TResString rsKeyAddColumn{"Insert"};
inline constexpr TResString rsKeyRefresh{"F5"};
inline constexpr TResString rsKeyHistory{"Ctrl+H"};
inline constexpr TResString rsItemAktivacniKlic{"Změnit aktivační klíč"};
inline constexpr TResString rsHintAktivacniKlic{"Změna aktivačního klíče"};
inline constexpr TResString rsItemOdhlasit{"Odhlásit"};
inline constexpr TResString rsHintOdhlasit{"Odhlášení uživatele"};
inline constexpr TResString rsItemOAplikaci{"O aplikaci"};
inline constexpr TResString rsHintOAplikaci{"Infomrace o aplikaci"};

// Title bar texts by screen type.
inline constexpr TResString rsTitlePristupovyBod{"Nastavení přístupového bodu"};
inline constexpr TResString rsTitlePripojeni{"Připojení k webové službě"};
inline constexpr TResString rsTitleSkolniRok{"Školní rok %s, %s. pololetí"};
inline constexpr TResString rsTitleTridniKniha{"Třídní kniha %s"};
inline constexpr TResString rsTitleDen{"%s %s"};
inline constexpr TResString rsTitleCelaTrida{"celá třída, %s"};
inline constexpr TResString rsTitleKlasSkupinaDatum{"klas. skupina %s, %s"};
inline constexpr TResString rsTitleKlasifikaceTridy{"Klasifikace třídy %s"};
inline constexpr TResString rsTitleKlasifikacniSkupina{"Klasifikační skupina %s"};
inline constexpr TResString rsTitlePredmet{"%s (%s)"};
inline constexpr TResString rsTitleTrida{"Třída %s, %s"};
inline constexpr TResString rsTitleKlasifikacniSkupinaPredmet{"Klasifikační skupina %s, %s"};
inline constexpr TResString rsTitlePair{"%s, %s"};
inline constexpr TResString rsTitlePridatSloupec{"Přidat sloupec"};
inline constexpr TResString rsTitleTridniKnihaUcitele{"Třídní kniha učitele"};
inline constexpr TResString rsTitleHistoriePredmetu{"Historie předmětu"};

// The notice shown while a server call takes long.
inline constexpr TResString rsKomunikaceSeServerem{"Komunikace se serverem…"};
inline constexpr TResString rsZrusit{"Zrušit"};
