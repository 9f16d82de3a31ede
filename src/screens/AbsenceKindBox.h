#pragma once

#include "core/OwningList.h"
#include "screens/OwnerDrawnBox.h"

#include <QFont>
#include <QRect>

class QPainter;
class AbsenceKind;

// Measures and draws a kind of absence the way the absence editor and the absence type picker
// show it: the abbreviation large in a column of its own, the name and the type beside it.
class AbsenceKindPainter {
public:
    // Measures the texts with font, the control's font.
    void initItemSizes(const QFont &font);
    // Widens the abbreviations' column, measured on the sample "012", to the widest of
    // kinds' abbreviations, so that none of them is cut short.
    void fitAbbrevWidth(const QFont &font, const OwningList<AbsenceKind> &kinds);
    int itemHeight() const { return 2 * m_absenceKindHeight + 14; }
    // The kind in rect; nothing but the background without a kind.
    void drawItem(QPainter &painter, const QFont &font, const QRect &rect, const AbsenceKind *kind,
                  bool selected) const;

private:
    int m_absenceKindHeight = 0;
    int m_absenceKindAbbrevHeight = 0;
    int m_absenceKindAbbrevWidth = 0;
};

// The drop-down list of the kinds of absence, drawn by AbsenceKindPainter both in the box and
// in its list. Each item carries its kind (not owned); no item may be selected.
class AbsenceKindBox : public OwnerDrawnBox {
    Q_OBJECT

public:
    explicit AbsenceKindBox(QWidget *parent);

    // Measures the items again after the font changed.
    void initItemSizes();
    const AbsenceKind *itemKind(int index) const { return itemObject<AbsenceKind>(index); }
    // The abbreviations' column as wide as the widest of kinds'.
    void fitAbbrevWidth(const OwningList<AbsenceKind> &kinds);

private:
    AbsenceKindPainter m_painter;
};
