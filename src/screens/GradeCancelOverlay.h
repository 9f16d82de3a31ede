#pragma once

#include "screens/PupilGradePainter.h"
#include "ui/Screen.h"

#include <memory>

class QPainter;
class QPushButton;
class TKlasifikaceUpravaRec;
class TSeznamPrubeznaZakRec;

// The overlay over the grade sheet in which the teacher confirms that a pupil's grade in the
// column is cancelled: the pupil's row as the sheet draws it, "Zrušit hodnocení" and "Stornn".
// Confirming sends the grade change with no grade; the sheet then reloads the row.
class TPrubeznaZnamkaZruseniFrame : public TBaseFrame {
    Q_OBJECT

public:
    explicit TPrubeznaZnamkaZruseniFrame(QWidget *AOwner);
    ~TPrubeznaZnamkaZruseniFrame() override;

    void SetFrameProperty() override;
    void SetFormProperty(QWidget *AForm) override;
    void SetFocusControl() override;

    // A copy of ARecSPZ becomes the overlay's pupil; false for none.
    bool SetSeznamPrubeznaZakRec(const TSeznamPrubeznaZakRec *ARecSPZ);
    // Sends the cancel; true only when the server cancelled the grade. Nothing is sent, and
    // the answer is false, without a pupil or a grade sheet's context.
    bool ZrusitZnamku();

    const TSeznamPrubeznaZakRec *RecSPZ() const { return FRecSPZ.get(); }
    QWidget *ZakBox() const { return FZakBox; }
    QPushButton *ZrusitButton() const { return FZrusitButton; }
    QPushButton *StornoButton() const { return FStornoButton; }

protected:
    void paintEvent(QPaintEvent *AEvent) override;
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void ZakBoxPaint(QPainter &APainter, const QRect &ABox);
    void ZrusitButtonClick();
    void StornoButtonClick();

    QWidget *FZakBox;
    QPushButton *FZrusitButton;
    QPushButton *FStornoButton;
    std::unique_ptr<TSeznamPrubeznaZakRec> FRecSPZ;
    std::unique_ptr<TKlasifikaceUpravaRec> FRecKU;
    TPrubeznaZakPainter FZakPainter;
};
