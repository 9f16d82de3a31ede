#pragma once

#include "core/UiText.h"

// Access point screen.
inline constexpr TResString rsAktivacniKlicLabel{"Aktivační klíč"};
inline constexpr TResString rsAdresaLabel{"Adresa webové služby"};
inline constexpr TResString rsPortLabel{"Port"};
inline constexpr TResString rsUlozitButton{"Uložit nastavení"};
inline constexpr TResString rsShowAktivacniKlic{"Zobrazit aktivační klíč"};
inline constexpr TResString rsHideAktivacniKlic{"Skrýt aktivační klíč"};
inline constexpr TResString rsNoAktivacniKlic{"Není zadán aktivační klíč."};
inline constexpr TResString rsNoAdresa{"Není zadána adresa webové služby."};
inline constexpr TResString rsNoPort{"Není zadán port."};
inline constexpr TResString rsPortMimoRozsah{"Port musí být číslo od 1 do 65535."};

// Connection screen.
inline constexpr TResString rsOvereniPristupovehoBodu{"Ověření přístupového bodu: %s"};
inline constexpr TResString rsPrimyPristupovyBod{"Přímý přístupový bod"};
inline constexpr TResString rsPristupovyBodAdresa{"%s:%s"};
inline constexpr TResString rsSelhalaKomunikace{"Selhala komunikace s webovou službou"};
inline constexpr TResString rsPripojitButton{"Připojení k webové službě"};

// Login screen.
inline constexpr TResString rsUzivatelskeJmenoLabel{"Uživatelské jméno"};
inline constexpr TResString rsHesloLabel{"Heslo"};
inline constexpr TResString rsPrihlasitButton{"Přihlásit"};
inline constexpr TResString rsAutomatickyOdhlasen{
    "Uživatel byl automaticky odhlášen (buď je přihlášen jinde nebo byla \r\n"
    "překročena maximální doba nečinnosti)."};
inline constexpr TResString rsNoUzivatelskeJmeno{"Není zadáno uživatelské jméno."};
inline constexpr TResString rsNoHeslo{"Není zadáno heslo."};
inline constexpr TResString rsNeplatnePrihlaseni{"Neplatné přihlašovací údaje."};

// Dashboard tiles.
inline constexpr TResString rsPraveVyucuji{"Právě vyučuji %s"};
inline constexpr TResString rsTridniKnihaAAbsence{"Třídní kniha a absence"};
inline constexpr TResString rsDnesVyucuji{"Dnes vyučuji"};
inline constexpr TResString rsTridniKnihaUcitele{"Třídní kniha učitele"};
inline constexpr TResString rsTridniKnihaTrida{"Třídní kniha %s"};
inline constexpr TResString rsKlasifikaceTridy{"Klasifikace třídy"};
inline constexpr TResString rsKlasifikacniSkupina{"Klasifikační skupina"};

// Class book: day overview and lesson record.
inline constexpr TResString rsZadnyZaznam{"Žádný záznam"};
inline constexpr TResString rsPoradiHodiny{"(%d.)"};
inline constexpr TResString rsCelaTrida{"celá třída"};
inline constexpr TResString rsTemaNezapsano{"Téma dosud nebylo zapsáno"};
inline constexpr TResString rsCasOddelovac{" - "};
inline constexpr TResString rsZapisTab{"Zápis"};
inline constexpr TResString rsAbsenceTab{"Absence"};
inline constexpr TResString rsKatalogCislo{"kat.č."};
// Titles of the "Zápis" rows.
inline constexpr TResString rsZapisPredmet{"Předmět"};
inline constexpr TResString rsZapisPoradi{"Pořadí hodiny v předmětu"};
inline constexpr TResString rsZapisTrida{"Třída"};
inline constexpr TResString rsZapisKlasSkupina{"Klasifikační skupina"};
inline constexpr TResString rsZapisTema{"Téma"};
inline constexpr TResString rsZapisVyuka{"Výuka"};
inline constexpr TResString rsZapisUcitel{"Učitel"};
inline constexpr TResString rsZapisPoznamka{"Poznámka"};
inline constexpr TResString rsZapisDoplnujici{"Doplňující informace"};

// Choosing a day of the class book.
inline constexpr TResString rsVyberDne{"Výběr dne"};
inline constexpr TResString rsOKButton{"OK"};
inline constexpr TResString rsStornoButton{"Storno"};
