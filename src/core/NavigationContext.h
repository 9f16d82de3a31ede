#pragma once

#include "core/OwningList.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <QtGlobal>

#include <memory>

// What a context's TypAktivni names: the row that its screen reselects when the user comes
// back to it. The values 3 and 4 are not used.
inline constexpr int TypAktivniRadek = 0;                  // a row of the screen's own list
inline constexpr int TypAktivniPraveVyucuji = 1;           // the dashboard's current-lesson tile
inline constexpr int TypAktivniDnesVyucuji = 2;            // the dashboard's today's-lessons tile
inline constexpr int TypAktivniTridniKniha = 5;            // a class book tile of the dashboard
inline constexpr int TypAktivniKlasifikaceTrida = 6;       // a class grading tile of the dashboard
inline constexpr int TypAktivniKlasifikaceKlasSkupina = 7; // a group grading tile
inline constexpr int TypAktivniZapis = 8;                  // an entry row of the lesson record
inline constexpr int TypAktivniZak = 9; // a pupil row of the lesson record or absence sheet

// One navigation context: the screen it describes (Message), the row to reselect when the
// user comes back to that screen, and the class, group, subject, teacher, day and time the
// screen is about. Subclasses add records that travel with the context.
class TActivityRec {
public:
    TActivityRec() = default;
    virtual ~TActivityRec() = default;

    // Every number 0, every text empty, no day and no time.
    virtual void Clear();
    // Copies every field of ARecA; false when ARecA is null.
    virtual bool Assign(const TActivityRec *ARecA);

    quint32 Message() const { return FMessage; }
    void SetMessage(quint32 AValue) { FMessage = AValue; }
    int TypAktivni() const { return FTypAktivni; }
    void SetTypAktivni(int AValue) { FTypAktivni = AValue; }
    int PKAktivni1() const { return FPKAktivni1; }
    void SetPKAktivni1(int AValue) { FPKAktivni1 = AValue; }
    int PKAktivni2() const { return FPKAktivni2; }
    void SetPKAktivni2(int AValue) { FPKAktivni2 = AValue; }
    int PKSkupina() const { return FPKSkupina; }
    void SetPKSkupina(int AValue) { FPKSkupina = AValue; }
    int PKTrida() const { return FPKTrida; }
    void SetPKTrida(int AValue) { FPKTrida = AValue; }
    const QString &TridaZkratka() const { return FTridaZkratka; }
    void SetTridaZkratka(const QString &AValue) { FTridaZkratka = AValue; }
    int PKKlasSkupina() const { return FPKKlasSkupina; }
    void SetPKKlasSkupina(int AValue) { FPKKlasSkupina = AValue; }
    const QString &KlasSkupinaZkratka() const { return FKlasSkupinaZkratka; }
    void SetKlasSkupinaZkratka(const QString &AValue) { FKlasSkupinaZkratka = AValue; }
    const QString &KlasSkupinaPopis() const { return FKlasSkupinaPopis; }
    void SetKlasSkupinaPopis(const QString &AValue) { FKlasSkupinaPopis = AValue; }
    int PKPredmet() const { return FPKPredmet; }
    void SetPKPredmet(int AValue) { FPKPredmet = AValue; }
    const QString &PredmetZkratka() const { return FPredmetZkratka; }
    void SetPredmetZkratka(const QString &AValue) { FPredmetZkratka = AValue; }
    const QString &PredmetNazev() const { return FPredmetNazev; }
    void SetPredmetNazev(const QString &AValue) { FPredmetNazev = AValue; }
    int PKUcitel() const { return FPKUcitel; }
    void SetPKUcitel(int AValue) { FPKUcitel = AValue; }
    const QString &UcitelZkratka() const { return FUcitelZkratka; }
    void SetUcitelZkratka(const QString &AValue) { FUcitelZkratka = AValue; }
    const QString &UcitelCeleJmeno() const { return FUcitelCeleJmeno; }
    void SetUcitelCeleJmeno(const QString &AValue) { FUcitelCeleJmeno = AValue; }
    QDate Datum() const { return FDatum; }
    void SetDatum(QDate AValue) { FDatum = AValue; }
    QTime Cas() const { return FCas; }
    void SetCas(QTime AValue) { FCas = AValue; }

protected:
    // Clear and Assign take all the fields of this class at once; contexts are not copied
    // from outside.
    TActivityRec(const TActivityRec &) = default;
    TActivityRec &operator=(const TActivityRec &) = default;

private:
    quint32 FMessage = 0;
    int FTypAktivni = 0;
    int FPKAktivni1 = 0;
    int FPKAktivni2 = 0;
    int FPKSkupina = 0;
    int FPKTrida = 0;
    QString FTridaZkratka;
    int FPKKlasSkupina = 0;
    QString FKlasSkupinaZkratka;
    QString FKlasSkupinaPopis;
    int FPKPredmet = 0;
    QString FPredmetZkratka;
    QString FPredmetNazev;
    int FPKUcitel = 0;
    QString FUcitelZkratka;
    QString FUcitelCeleJmeno;
    QDate FDatum;
    QTime FCas;
};

// The stack of navigation contexts; the last item is the top. It owns its contexts, and
// the inherited Clear empties the stack.
class TActivityList : public TExList<TActivityRec> {
public:
    // Pushes ARecA and takes ownership; false for null.
    bool RegisterActivity(std::unique_ptr<TActivityRec> ARecA);
    // The top context (still owned by the list), or null when the stack is empty.
    TActivityRec *GetCurrentActivity() const;
    // Pops and destroys the top context; false when the stack is empty.
    bool RemoveCurrentActivity();
};
