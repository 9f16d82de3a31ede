#pragma once

#include "core/UiText.h"

// Access point screen.
inline constexpr UiText textActivationKeyLabel{"Aktivační klíč"};
inline constexpr UiText textAddressLabel{"Adresa webové služby"};
inline constexpr UiText textPortLabel{"Port"};
inline constexpr UiText textSaveButton{"Uložit nastavení"};
inline constexpr UiText textShowActivationKey{"Zobrazit aktivační klíč"};
inline constexpr UiText textHideActivationKey{"Skrýt aktivační klíč"};
inline constexpr UiText textNoActivationKey{"Není zadán aktivační klíč."};
inline constexpr UiText textNoAddress{"Není zadána adresa webové služby."};
inline constexpr UiText textNoPort{"Není zadán port."};
inline constexpr UiText textPortOutsideRange{"Port musí být číslo od 1 do 65535."};

// Connection screen.
inline constexpr UiText textVerificationAccessPoint{"Ověření přístupového bodu: %s"};
inline constexpr UiText textDirectAccessPoint{"Přímý přístupový bod"};
inline constexpr UiText textAccessPointAddress{"%s:%s"};
inline constexpr UiText textFailedCommunication{"Selhala komunikace s webovou službou"};
inline constexpr UiText textConnectButton{"Připojení k webové službě"};

// Login screen.
inline constexpr UiText textUserNameLabel{"Uživatelské jméno"};
inline constexpr UiText textPasswordLabel{"Heslo"};
inline constexpr UiText textLogInButton{"Přihlásit"};
inline constexpr UiText textAutomaticLoggedOut{
    "Uživatel byl automaticky odhlášen (buď je přihlášen jinde nebo byla \r\n"
    "překročena maximální doba nečinnosti)."};
inline constexpr UiText textNoUserName{"Není zadáno uživatelské jméno."};
inline constexpr UiText textNoPassword{"Není zadáno heslo."};
// The server's refusal does not say whether the password or the access point's key was wrong.
inline constexpr UiText textInvalidLogin{
    "Neplatné přihlašovací údaje nebo aktivační klíč.\nAktivační klíč změníte v nabídce (F10)."};

// Dashboard tiles.
inline constexpr UiText textTaughtNow{"Právě vyučuji %s"};
inline constexpr UiText textClassBookAAbsence{"Třídní kniha a absence"};
inline constexpr UiText textTaughtToday{"Dnes vyučuji"};
inline constexpr UiText textClassBookTeachers{"Třídní kniha učitele"};
inline constexpr UiText textClassBookClass{"Třídní kniha %s"};
inline constexpr UiText textGradingClasses{"Klasifikace třídy"};
inline constexpr UiText textGradingGroup{"Klasifikační skupina"};
inline constexpr UiText textUnwrittenLessons{"Nezapsané hodiny"};
// How many lessons lack a topic: one, two to four, five and more.
inline constexpr UiText textUnwrittenOne{"%d hodina bez tématu"};
inline constexpr UiText textUnwrittenFew{"%d hodiny bez tématu"};
inline constexpr UiText textUnwrittenMany{"%d hodin bez tématu"};
inline constexpr UiText textUnwrittenDays{"za posledních %d dní"};

// Class book: day overview and lesson record.
inline constexpr UiText textNoRecord{"Žádný záznam"};
inline constexpr UiText textOrderLessons{"(%d.)"};
inline constexpr UiText textWholeClass{"celá třída"};
inline constexpr UiText textTopicNotWritten{"Téma dosud nebylo zapsáno"};
// Why a lesson opened from a class's day cannot be edited.
inline constexpr UiText textOtherTeachersLesson{"Hodinu vyučuje jiný učitel."};
inline constexpr UiText textTimeSeparator{" - "};
inline constexpr UiText textEntryTab{"Zápis"};
// The lists as a screen reader names them.
inline constexpr UiText textDayListName{"Hodiny dne"};
inline constexpr UiText textHistoryListName{"Historie předmětu"};
inline constexpr UiText textLessonPagesName{"Stránky hodiny"};
inline constexpr UiText textAbsenceTab{"Absence"};
inline constexpr UiText textCatalogueNumber{"kat.č."};
// Titles of the "Zápis" rows.
inline constexpr UiText textEntrySubject{"Předmět"};
inline constexpr UiText textEntryOrder{"Pořadí hodiny v předmětu"};
inline constexpr UiText textEntryClass{"Třída"};
inline constexpr UiText textEntryGradingGroup{"Klasifikační skupina"};
inline constexpr UiText textEntryTopic{"Téma"};
inline constexpr UiText textEntryTeaching{"Výuka"};
inline constexpr UiText textEntryTeacher{"Učitel"};
inline constexpr UiText textEntryNote{"Poznámka"};
inline constexpr UiText textEntryAdditional{"Doplňující informace"};

// A key stopped by the typing limit of a field: the limit, then the field's length against it.
inline constexpr UiText textTypingLimitReached{"Nejvýše %d znaků (%d/%d)"};

// Choosing a day of the class book.
inline constexpr UiText textPickDay{"Výběr dne"};
inline constexpr UiText textOKButton{"OK"};
inline constexpr UiText textCancelButton{"Storno"};
