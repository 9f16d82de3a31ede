#pragma once

#include "core/UiText.h"

// Texts of the connection that a teacher sees.
inline constexpr TResString rsServerBusy{
    "Server je právě přetížený, zkuste to prosím za chvíli znovu."};
inline constexpr TResString rsAnswerTooLarge{
    "Odpověď serveru je příliš velká, program ji nepřijme.\nVelikost %d znaků, nejvýše %d."};
inline constexpr TResString rsCekaniNaData{"Server neodpověděl včas.\nŽádná data po dobu %d ms."};
inline constexpr TResString rsZpravaNedosla{
    "Server neodpověděl včas.\nZpráva nedošla celá v daném čase."};
inline constexpr TResString rsNeplatnyPort{"Neplatné číslo portu.\nPort %d není od 1 do 65535."};
inline constexpr TResString rsTlsRelace{"Nelze navázat zabezpečené spojení.\n%s"};
inline constexpr TResString rsNelzeSePripojit{"Nelze se připojit k serveru.\n%s: %s"};
inline constexpr TResString rsSpojeniUzavreno{"Spojení se serverem je uzavřeno."};
inline constexpr TResString rsNeplatnyText{
    "Zpráva obsahuje neplatný text.\nText není v kódování UTF-8."};
inline constexpr TResString rsHlavickaDlouha{
    "Hlavička zprávy je příliš dlouhá.\nVíce než %d řádků."};
inline constexpr TResString rsRadekHlavickyDlouhy{
    "Hlavička zprávy je příliš dlouhá.\nŘádek delší než %d znaků."};
inline constexpr TResString rsKomunikaceZrusena{"Komunikace byla zrušena."};
inline constexpr TResString rsCertifikatNesouhlasi{
    "Certifikát serveru nesouhlasí s očekávaným.\nServer %s."};
inline constexpr TResString rsServerNenalezen{"Server nebyl nalezen.\nNázev %s: %s"};
inline constexpr TResString rsPripojeniTrvaDlouho{
    "Server neodpověděl včas.\nPřipojení k %s nebylo navázáno v daném čase."};
inline constexpr TResString rsCekaniNaSpojeniSelhalo{"Spojení se serverem selhalo.\n%s"};
inline constexpr TResString rsTlsTrvaDlouho{
    "Server neodpověděl včas.\nZabezpečené spojení s %s nebylo navázáno v daném čase."};
inline constexpr TResString rsCertifikatServeruOdmitnut{
    "Certifikát serveru byl odmítnut: %s.\nServer %s: %s"};
inline constexpr TResString rsCertifikatKlientaOdmitnut{
    "Certifikát klienta byl odmítnut: %s.\nKlient %s: %s"};
inline constexpr TResString rsServerOdmitlCertifikat{
    "Server odmítl certifikát tohoto počítače.\nServer %s: %s"};
inline constexpr TResString rsKlientOdmitlCertifikat{
    "Klient odmítl certifikát serveru.\nKlient %s: %s"};
inline constexpr TResString rsKlientBezCertifikatu{"Klient nepředložil certifikát.\nKlient %s."};
inline constexpr TResString rsSpojeniPrerusenoPriNavazovani{
    "Spojení bylo přerušeno při navazování zabezpečeného spojení.\n%s%s"};
inline constexpr TResString rsTlsSelhalo{"Nelze navázat zabezpečené spojení.\n%s: %s"};
inline constexpr TResString rsCteniTrvaDlouho{
    "Server neodpověděl včas.\n%s neposlal nic po dobu %d ms."};
inline constexpr TResString rsZapisTrvaDlouho{
    "Server nepřijímá data.\n%s nepřevzal nic po dobu %d ms."};
inline constexpr TResString rsSpojeniUkonceno{"Spojení bylo ukončeno druhou stranou.\n%s"};
inline constexpr TResString rsChybaPriCteni{"Spojení selhalo při čtení.\n%s: %s"};
inline constexpr TResString rsChybaPriZapisu{"Spojení selhalo při zápisu.\n%s: %s"};

// What was wrong with a refused certificate, in plain words.
inline constexpr TResString rsCertNeduveryhodny{
    "certifikát nevydala důvěryhodná certifikační autorita"};
inline constexpr TResString rsCertVyprsel{"platnost certifikátu vypršela"};
inline constexpr TResString rsCertJesteNeplati{"certifikát ještě neplatí"};
inline constexpr TResString rsCertJinyServer{"certifikát patří jinému serveru"};
inline constexpr TResString rsCertZneplatnen{"certifikát byl zneplatněn"};
inline constexpr TResString rsCertNelzeOverit{"certifikát nelze ověřit"};

// Faults of the identity and trust files, found before any traffic.
inline constexpr TResString rsTlsKontext{"Nelze připravit zabezpečené spojení.\n%s"};
inline constexpr TResString rsOtisk{
    "Otisk certifikátu serveru v nastavení není platný.\nOčekává se hodnota SHA-256."};
inline constexpr TResString rsZadnaAutoritaServeru{
    "Není nastavena certifikační autorita pro ověření serveru."};
inline constexpr TResString rsZadnaAutoritaKlientu{
    "Není nastavena certifikační autorita pro ověření klientů."};
inline constexpr TResString rsServerBezIdentity{"Server potřebuje certifikát a klíč."};
inline constexpr TResString rsAutoritaNecitelna{
    "Soubor certifikační autority nelze přečíst.\n%s: %s"};
inline constexpr TResString rsAutoritaPrazdna{
    "Soubor certifikační autority neobsahuje žádný certifikát."};
inline constexpr TResString rsCertifikatNelzeNacist{"Certifikát nelze načíst.\n%s: %s"};
inline constexpr TResString rsKlicNelzeNacist{
    "Soukromý klíč nelze načíst (chybné heslo nebo poškozený soubor).\n%s: %s"};
inline constexpr TResString rsKlicNepatri{"Soukromý klíč nepatří k certifikátu.\n%s, %s: %s"};

// The listening side of tarveld.
inline constexpr TResString rsNelzeNaslouchat{"Nelze naslouchat na adrese.\n%s: %s"};
inline constexpr TResString rsNelzeNaslouchatPort{
    "Nelze naslouchat na adrese a portu.\n%s, port %d: %s"};
inline constexpr TResString rsVsechnyAdresy{"všechny adresy"};
inline constexpr TResString rsNenaslouchaSe{"Příjem spojení není spuštěn."};
inline constexpr TResString rsCekaniNaKlienty{"Čekání na klienty selhalo.\n%s"};
inline constexpr TResString rsPrijetiKlienta{"Nelze přijmout spojení klienta.\n%s"};
