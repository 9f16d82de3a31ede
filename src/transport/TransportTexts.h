/*
 * Czech texts of the connection, for both the client side and the listening server, each a UiText
 * that the code fetches and fills in. A text with placeholders takes its values in the order the
 * caller passes them: %s for a string and %d for a number, as in TlsListener::listen, which gives
 * textCannotListenPort the address, then the port, then the system's message. A "\n" splits a text
 * into a first line that says what failed and a second line with the details. The groups of
 * lower-case phrases without a final stop are written to stand inside another sentence.
 */
#pragma once

#include "core/UiText.h"

// Texts of the connection that a teacher sees.
inline constexpr UiText textServerBusy{
    "Server je právě přetížený, zkuste to prosím za chvíli znovu."};
// Two numbers: first the size of the answer, then the largest size allowed.
inline constexpr UiText textAnswerTooLarge{
    "Odpověď serveru je příliš velká, program ji nepřijme.\nVelikost %d znaků, nejvýše %d."};
// The number of milliseconds without data.
inline constexpr UiText textWaitingNaData{"Server neodpověděl včas.\nŽádná data po dobu %d ms."};
inline constexpr UiText textMessageNotArrived{
    "Server neodpověděl včas.\nZpráva nedošla celá v daném čase."};
// The port number that was given.
inline constexpr UiText textInvalidPort{"Neplatné číslo portu.\nPort %d není od 1 do 65535."};
// TlsListener::accept fills it with the errors OpenSSL reported when SSL_new failed.
inline constexpr UiText textTlsSession{"Nelze navázat zabezpečené spojení.\n%s"};
// Two strings: the server and then the reason.
inline constexpr UiText textCannotSeConnect{"Nelze se připojit k serveru.\n%s: %s"};
inline constexpr UiText textConnectionClosed{"Spojení se serverem je uzavřeno."};
inline constexpr UiText textInvalidText{
    "Zpráva obsahuje neplatný text.\nText není v kódování UTF-8."};
// The largest number of head lines allowed.
inline constexpr UiText textHeaderLong{"Hlavička zprávy je příliš dlouhá.\nVíce než %d řádků."};
// The largest length of a head line allowed.
inline constexpr UiText textRowHeaderLong{
    "Hlavička zprávy je příliš dlouhá.\nŘádek delší než %d znaků."};
inline constexpr UiText textCommunicationCancelled{"Komunikace byla zrušena."};
// The server it concerns.
inline constexpr UiText textCertificateMismatch{
    "Certifikát serveru nesouhlasí s očekávaným.\nServer %s."};
// The name looked up, then the resolver's message.
inline constexpr UiText textServerNotFound{"Server nebyl nalezen.\nNázev %s: %s"};
inline constexpr UiText textConnectingLastsLong{
    "Server neodpověděl včas.\nPřipojení k %s nebylo navázáno v daném čase."};
inline constexpr UiText textWaitingNaConnectionFailed{"Spojení se serverem selhalo.\n%s"};
inline constexpr UiText textTlsLastsLong{
    "Server neodpověděl včas.\nZabezpečené spojení s %s nebylo navázáno v daném čase."};
// Three strings: what was wrong with the certificate, then the server and the detail.
inline constexpr UiText textCertificateServerRefused{
    "Certifikát serveru byl odmítnut: %s.\nServer %s: %s"};
// The same shape as the server text above, for a client's certificate.
inline constexpr UiText textCertificateClientRefused{
    "Certifikát klienta byl odmítnut: %s.\nKlient %s: %s"};
inline constexpr UiText textServerRefusedCertificate{
    "Server odmítl certifikát tohoto počítače.\nServer %s: %s"};
inline constexpr UiText textClientRefusedCertificate{
    "Klient odmítl certifikát serveru.\nKlient %s: %s"};
inline constexpr UiText textClientWithoutCertificate{"Klient nepředložil certifikát.\nKlient %s."};
// Two strings joined with nothing between them.
inline constexpr UiText textConnectionInterruptedPriEstablishing{
    "Spojení bylo přerušeno při navazování zabezpečeného spojení.\n%s%s"};
inline constexpr UiText textTlsFailed{"Nelze navázat zabezpečené spojení.\n%s: %s"};
// A string naming the other side, then the milliseconds it stayed silent.
inline constexpr UiText textReadingLastsLong{
    "Server neodpověděl včas.\n%s neposlal nic po dobu %d ms."};
// The same shape as the text above, for data that the other side did not take.
inline constexpr UiText textEntryLastsLong{
    "Server nepřijímá data.\n%s nepřevzal nic po dobu %d ms."};
inline constexpr UiText textConnectionEnded{"Spojení bylo ukončeno druhou stranou.\n%s"};
// The reading and the writing failures both take the other side and then the system's message.
inline constexpr UiText textErrorPriReading{"Spojení selhalo při čtení.\n%s: %s"};
inline constexpr UiText textErrorPriEntry{"Spojení selhalo při zápisu.\n%s: %s"};

// What was wrong with a refused certificate, in plain words.
inline constexpr UiText textCertUntrusted{"certifikát nevydala důvěryhodná certifikační autorita"};
inline constexpr UiText textCertExpired{"platnost certifikátu vypršela"};
inline constexpr UiText textCertStillInvalid{"certifikát ještě neplatí"};
inline constexpr UiText textCertOtherServer{"certifikát patří jinému serveru"};
inline constexpr UiText textCertInvalidated{"certifikát byl zneplatněn"};
inline constexpr UiText textCertCannotVerify{"certifikát nelze ověřit"};

// Faults of the identity and trust files, found before any traffic.
inline constexpr UiText textTlsContext{"Nelze připravit zabezpečené spojení.\n%s"};
inline constexpr UiText textFingerprint{
    "Otisk certifikátu serveru v nastavení není platný.\nOčekává se hodnota SHA-256."};
inline constexpr UiText textNoAuthorityServer{
    "Není nastavena certifikační autorita pro ověření serveru."};
inline constexpr UiText textNoAuthorityClients{
    "Není nastavena certifikační autorita pro ověření klientů."};
inline constexpr UiText textServerWithoutIdentity{"Server potřebuje certifikát a klíč."};
inline constexpr UiText textAuthorityUnreadable{
    "Soubor certifikační autority nelze přečíst.\n%s: %s"};
inline constexpr UiText textAuthorityEmpty{
    "Soubor certifikační autority neobsahuje žádný certifikát."};
inline constexpr UiText textCertificateCannotLoad{"Certifikát nelze načíst.\n%s: %s"};
// The same message covers both a wrong password and a damaged key file.
inline constexpr UiText textKeyCannotLoad{
    "Soukromý klíč nelze načíst (chybné heslo nebo poškozený soubor).\n%s: %s"};
// Three strings: the certificate file, the key file and the detail.
inline constexpr UiText textKeyNotBelonging{"Soukromý klíč nepatří k certifikátu.\n%s, %s: %s"};

// The listening side of tarveld.
inline constexpr UiText textCannotListen{"Nelze naslouchat na adrese.\n%s: %s"};
inline constexpr UiText textCannotListenPort{
    "Nelze naslouchat na adrese a portu.\n%s, port %d: %s"};
// Stands in the listening message for an empty address.
inline constexpr UiText textAllAddresses{"všechny adresy"};
// TlsListener::accept throws it when no socket is listening.
inline constexpr UiText textNotListeningSe{"Příjem spojení není spuštěn."};
// Filled with the system's message when poll fails.
inline constexpr UiText textWaitingNaClients{"Čekání na klienty selhalo.\n%s"};
// Filled with the system's message when accept4 fails for a reason other than a client that gave
// up.
inline constexpr UiText textReceiptClient{"Nelze přijmout spojení klienta.\n%s"};

// The common network failures, after the address they concern.
inline constexpr UiText textSystemRefused{"server spojení odmítl"};
inline constexpr UiText textSystemNetworkUnreachable{"síť je nedostupná"};
inline constexpr UiText textSystemHostUnreachable{"server je nedostupný"};
inline constexpr UiText textSystemReset{"spojení bylo přerušeno"};
inline constexpr UiText textSystemTimedOut{"vypršel čas pro spojení"};
inline constexpr UiText textResolverUnknownName{"takový název serveru neexistuje"};
inline constexpr UiText textResolverTryAgain{"název serveru teď nelze přeložit, zkuste to znovu"};
