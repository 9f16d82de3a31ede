#pragma once

#include "core/OwningList.h"

#include <QFont>
#include <QRect>
#include <QString>

class QPainter;
class TOwnerDrawnList;
class TTridniKnihaPrehledRec;
class TTridniKnihaZakAbsenceRec;

// The kinds of rows of a lesson's "Zápis" page, in the order they are shown.
enum class TTridniKnihaZaznamDataType {
    tzdPredmet,
    tzdPoradi,
    tzdTrida,
    tzdKlasSkupina,
    tzdTema,
    tzdVyuka,
    tzdUcitel,
    tzdPoznamka,
    tzdDoplnujici,
};

// One "Zápis" row: its kind and the text shown.
class TTridniKnihaZaznamZapisRec {
public:
    TTridniKnihaZaznamZapisRec(TTridniKnihaZaznamDataType ATyp, const QString &AData)
        : FTyp(ATyp), FData(AData) {}

    // The row's title ("Předmět", "Téma", ...).
    QString GetTitle() const;

    TTridniKnihaZaznamDataType FTyp;
    QString FData;
};

// The "Zápis" rows of ARec (AList emptied first), one per kind in order; the group's row only
// for a record of a classification group. ATridaZkratka is the class of the context.
void BuildZapisList(TExList<TTridniKnihaZaznamZapisRec> &AList, const TTridniKnihaPrehledRec &ARec,
                    const QString &ATridaZkratka);

// Measures and draws "Zápis" rows: the title small and grey, the text large and black below it;
// the additional information is three text lines high.
class TZapisRowPainter {
public:
    // Measures the texts with AFont, the list's font.
    void InitItemSizes(const QFont &AFont);
    // The height of ARec's row; a row without a record is one title line high.
    int MeasureItem(const TTridniKnihaZaznamZapisRec *ARec) const;
    void DrawItem(QPainter &APainter, const QFont &AFont, const QRect &ARect,
                  const TTridniKnihaZaznamZapisRec *ARec, bool ASelected) const;
    // Measures and draws AList's rows, each carrying its TTridniKnihaZaznamZapisRec; the
    // painter outlives the list.
    void ServeList(TOwnerDrawnList *AList) const;

    int ZapisTitleHeight() const { return FZapisTitleHeight; }
    int ZapisDataHeight() const { return FZapisDataHeight; }

private:
    int FZapisTitleHeight = 0;
    int FZapisDataHeight = 0;
};

// Measures and draws the pupils of a lesson's "Absence" page: the register number centred in a
// narrow column at the left, name and kind of absence at the right.
class TZakAbsenceRowPainter {
public:
    // Measures the texts with AFont, the list's font.
    void InitItemSizes(const QFont &AFont);
    int ItemHeight() const { return FAbsenceTitleHeight + FAbsenceSubTitleHeight + 14; }
    // The pupil's row in ARect with a name column ANameWidth wide.
    void DrawItem(QPainter &APainter, const QFont &AFont, const QRect &ARect,
                  const TTridniKnihaZakAbsenceRec *ARecZA, bool ASelected, int ANameWidth) const;

    int AbsenceTitleHeight() const { return FAbsenceTitleHeight; }
    int AbsenceSubTitleHeight() const { return FAbsenceSubTitleHeight; }

private:
    int FAbsenceTitleHeight = 0;
    int FAbsenceSubTitleHeight = 0;
};
