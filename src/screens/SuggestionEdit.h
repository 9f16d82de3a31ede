#pragma once

#include "core/OwningList.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <memory>

class QLineEdit;
class TOfferEscapeFilter;
class TOwnerDrawnList;

// One offer of a suggestion list: the text copied into the edit box and the record it stands
// for (not owned; may be none).
class TOfferEditDataRec {
public:
    TOfferEditDataRec(const QString &AText, const QVariant &ARecD) : FText(AText), FRecD(ARecD) {}

    // The offer contains the edit box's current text.
    bool IsVyber() const { return FIsVyber; }
    void SetIsVyber(bool AValue) { FIsVyber = AValue; }
    const QString &Text() const { return FText; }
    const QVariant &RecD() const { return FRecD; }

private:
    bool FIsVyber = false;
    QString FText;
    QVariant FRecD;
};

// All offers in the order they were added.
class TOfferEditDataList : public TExList<TOfferEditDataRec> {
public:
    // The number of offers that match the edit box's text.
    int VyberCount() const;
};

// Turns a one-line edit box and an owner-drawn list into a type-ahead suggestion list: while
// the user types into the focused edit box, the list under it shows the offers that contain the
// typed text (all of them when none does). Double-click, Space or Enter in the list takes the
// selected offer; Down in the edit box goes into the shown list. The list hides when the edit
// box is emptied or clicked, when an offer is taken and on Escape in either control (which
// then goes no further: the window would take it as Storno). It watches both controls through an
// event filter and leaves their own handling of every event as it is. The owner paints the
// list's items; an item's data is the offer's record.
class TOfferEdit : public QObject {
    Q_OBJECT

public:
    TOfferEdit();
    ~TOfferEdit() override;

    // Binds the two controls (either may be null): the list goes hidden directly below the
    // edit box (1 px gap), as wide as it, and follows it when the edit box moves or resizes.
    void SetEditListBox(QLineEdit *AEdit, TOwnerDrawnList *AListBox);

    bool Clear();
    bool Add(const QString &AText);
    bool AddData(const QString &AText, const QVariant &ARecD);
    template <typename T> bool AddData(const QString &AText, const T *ARecD) {
        return AddData(AText, QVariant::fromValue(ARecD));
    }
    // Shows the list (at most 8 items high) when it has items; false only without a list.
    bool ShowOffer();
    // Hides a shown list; false only without a list.
    bool HideOffer();
    // True while the list is shown.
    bool IsOfferShown() const;

    const TOfferEditDataList &OfferList() const { return FOfferList; }
    bool IsActive() const { return FIsActive; }

    // Escape pressed in the edit box or the list while the list is shown: hides the list and
    // answers true (the key goes no further).
    bool EscapeKey(QObject *AWatched, QEvent *AEvent);

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void EditChange();
    bool EditEvent(QEvent *AEvent);
    bool ListBoxEvent(QEvent *AEvent);
    void Filter();
    void Refill();
    void PlaceListBox();
    // Copies the selected offer's text into the edit box, hides the list and focuses the edit.
    void TakeOffer();

    QPointer<QLineEdit> FEdit;
    QPointer<TOwnerDrawnList> FListBox;
    TOfferEditDataList FOfferList;
    bool FIsActive = false;
    std::unique_ptr<TOfferEscapeFilter> FEscapeFilter;
};
