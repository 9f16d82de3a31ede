#pragma once

#include "core/OwningList.h"
#include "screens/OwnerDrawnBox.h"

#include <QFont>
#include <QRect>

class QPainter;
class TDruhAbsenceRec;

// Measures and draws a kind of absence the way the absence editor and the absence type picker
// show it: the abbreviation large in a column of its own, the name and the type beside it.
class TDruhAbsencePainter {
public:
    // Measures the texts with AFont, the control's font.
    void InitItemSizes(const QFont &AFont);
    // Widens the abbreviations' column, measured on the sample "012", to the widest of
    // AKinds' abbreviations, so that none of them is cut short.
    void FitZkratkaWidth(const QFont &AFont, const TExList<TDruhAbsenceRec> &AKinds);
    int ItemHeight() const { return 2 * FDruhAbsenceHeight + 14; }
    // The kind in ARect; nothing but the background without a kind.
    void DrawItem(QPainter &APainter, const QFont &AFont, const QRect &ARect,
                  const TDruhAbsenceRec *AKind, bool ASelected) const;

private:
    int FDruhAbsenceHeight = 0;
    int FDruhAbsenceZkratkaHeight = 0;
    int FDruhAbsenceZkratkaWidth = 0;
};

// The drop-down list of the kinds of absence, drawn by TDruhAbsencePainter both in the box and
// in its list. Each item carries its kind (not owned); no item may be selected.
class TDruhAbsenceBox : public TOwnerDrawnBox {
    Q_OBJECT

public:
    explicit TDruhAbsenceBox(QWidget *AParent);

    // Measures the items again after the font changed.
    void InitItemSizes();
    const TDruhAbsenceRec *ItemKind(int AIndex) const {
        return ItemObject<TDruhAbsenceRec>(AIndex);
    }
    // The abbreviations' column as wide as the widest of AKinds'.
    void FitZkratkaWidth(const TExList<TDruhAbsenceRec> &AKinds);

private:
    TDruhAbsencePainter FPainter;
};
