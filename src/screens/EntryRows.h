#pragma once

#include "core/OwningList.h"

#include <QFont>
#include <QRect>
#include <QString>

class QPainter;
class OwnerDrawnList;
class ClassBookEntry;
class PupilAbsence;

// The kinds of rows of a lesson's "Zápis" page, in the order they are shown.
enum class EntryRowKind {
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
class EntryRow {
public:
    EntryRow(EntryRowKind type, const QString &data) : m_type(type), m_data(data) {}

    // The row's title ("Předmět", "Téma", ...).
    QString title() const;

    EntryRowKind m_type;
    QString m_data;
};

// The "Zápis" rows of ARec (list emptied first), one per kind in order; the group's row only
// for a record of a classification group. classAbbrev is the class of the context.
void buildEntryList(OwningList<EntryRow> &list, const ClassBookEntry &classBookEntry,
                    const QString &classAbbrev);

// Measures and draws "Zápis" rows: the title small and grey, the text large and black below it;
// the additional information is three text lines high.
class EntryRowPainter {
public:
    // Measures the texts with font, the list's font.
    void initItemSizes(const QFont &font);
    // The height of ARec's row; a row without a record is one title line high.
    int measureItem(const EntryRow *entryRow) const;
    void drawItem(QPainter &painter, const QFont &font, const QRect &rect, const EntryRow *entryRow,
                  bool selected) const;
    // Measures and draws list's rows, each carrying its EntryRow; the
    // painter outlives the list.
    void serveList(OwnerDrawnList *list) const;

    int entryTitleHeight() const { return m_entryTitleHeight; }
    int entryDataHeight() const { return m_entryDataHeight; }

private:
    int m_entryTitleHeight = 0;
    int m_entryDataHeight = 0;
};

// Measures and draws the pupils of a lesson's "Absence" page: the register number centred in a
// narrow column at the left, name and kind of absence at the right.
class PupilAbsenceRowPainter {
public:
    // Measures the texts with font, the list's font.
    void initItemSizes(const QFont &font);
    int itemHeight() const { return m_absenceTitleHeight + m_absenceSubTitleHeight + 14; }
    // The pupil's row in rect with a name column nameWidth wide.
    void drawItem(QPainter &painter, const QFont &font, const QRect &rect,
                  const PupilAbsence *pupilAbsence, bool selected, int nameWidth) const;

    int absenceTitleHeight() const { return m_absenceTitleHeight; }
    int absenceSubTitleHeight() const { return m_absenceSubTitleHeight; }

private:
    int m_absenceTitleHeight = 0;
    int m_absenceSubTitleHeight = 0;
};
