#pragma once

#include "data/MethodRecord.h"

// PRIHLASIT_UZIVATELE: the login. The first seven fields go to the server, the rest come back.
// Unlike most records, InitData clears the inputs too: the login screen calls it before
// filling them, and the data module runs the record without it.
class TPrihlaseniRec : public TDataRec {
public:
    TPrihlaseniRec();

    QString GetMethodName() const override;
    bool InitData() override;
    bool DataToRequest(TRequest *ARequest) override;
    // The answer is read unguarded: a null number fails the run.
    bool ResponseToData(TResponse *AResponse) override;

    // True when the server accepted the credentials: a user, a user kind and a ticket came
    // back. A run that succeeds without them means the credentials were refused.
    bool IsAuthorized() const;

    const QString &Znacka() const { return FZnacka; }
    void SetZnacka(const QString &AValue) { FZnacka = AValue; }
    const QString &Heslo() const { return FHeslo; }
    void SetHeslo(const QString &AValue) { FHeslo = AValue; }
    const QString &AktivacniKlic() const { return FAktivacniKlic; }
    void SetAktivacniKlic(const QString &AValue) { FAktivacniKlic = AValue; }
    const QString &TypyUzivatelu() const { return FTypyUzivatelu; }
    void SetTypyUzivatelu(const QString &AValue) { FTypyUzivatelu = AValue; }
    const QString &AdresaMAC() const { return FAdresaMAC; }
    void SetAdresaMAC(const QString &AValue) { FAdresaMAC = AValue; }
    const QString &TypPrihlaseni() const { return FTypPrihlaseni; }
    void SetTypPrihlaseni(const QString &AValue) { FTypPrihlaseni = AValue; }
    int TypClient() const { return FTypClient; }
    void SetTypClient(int AValue) { FTypClient = AValue; }

    int Operace() const { return FOperace; }
    int PKUzivatel() const { return FPKUzivatel; }
    const QString &TypUzivatel() const { return FTypUzivatel; }
    int PKData() const { return FPKData; }
    int Jizdenka() const { return FJizdenka; }

private:
    QString FZnacka;
    QString FHeslo;
    QString FAktivacniKlic;
    QString FTypyUzivatelu;
    QString FAdresaMAC;
    QString FTypPrihlaseni;
    int FTypClient = 0;
    int FOperace = 0;
    int FPKUzivatel = 0;
    QString FTypUzivatel;
    int FPKData = 0;
    int FJizdenka = 0;
};

// INFORMACE_UZIVATEL: abbreviation and full name of a staff member. InitData clears the input
// too; the login screen sets PKPracovnik afterwards.
class TUzivatelRec : public TDataRec {
public:
    TUzivatelRec();

    QString GetMethodName() const override;
    bool InitData() override;
    bool DataToRequest(TRequest *ARequest) override;
    bool ResponseToData(TResponse *AResponse) override;

    int PKPracovnik() const { return FPKPracovnik; }
    void SetPKPracovnik(int AValue) { FPKPracovnik = AValue; }
    const QString &Zkratka() const { return FZkratka; }
    const QString &CeleJmeno() const { return FCeleJmeno; }

private:
    int FPKPracovnik = 0;
    QString FZkratka;
    QString FCeleJmeno;
};
