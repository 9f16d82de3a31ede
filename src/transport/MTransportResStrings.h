/*
 * Declares the connection's user-facing texts as compile-time TResString constants; their %d and
 * %s placeholders are filled in order by whoever formats them.
 */
#pragma once

#include "core/MResStrings.h"

// Texts of the connection that a teacher sees.
inline constexpr TResString rsServerBusy{
    "Server je právě přetížený, zkuste to prosím za chvíli znovu."};
// Two %d placeholders, filled in order: the announced size and the limit.
inline constexpr TResString rsAnswerTooLarge{
    "Odpověď serveru je příliš velká, program ji nepřijme.\nVelikost %d znaků, nejvýše %d."};
// The %d is the read timeout in milliseconds, as WaitForInput passes it.
inline constexpr TResString rsCekaniNaData{"Server neodpověděl včas.\nŽádná data po dobu %d ms."};
inline constexpr TResString rsZpravaNedosla{
    "Server neodpověděl včas.\nZpráva nedošla celá v daném čase."};
inline constexpr TResString rsNeplatnyPort{"Neplatné číslo portu.\nPort %d není od 1 do 65535."};
inline constexpr TResString rsTlsRelace{"Nelze navázat zabezpečené spojení.\n%s"};
// Two %s placeholders, filled in order.
inline constexpr TResString rsNelzeSePripojit{"Nelze se připojit k serveru.\n%s: %s"};
inline constexpr TResString rsSpojeniUzavreno{"Spojení se serverem je uzavřeno."};
inline constexpr TResString rsCertifikatNesouhlasi{
    "Certifikát serveru nesouhlasí s očekávaným.\nServer %s."};
