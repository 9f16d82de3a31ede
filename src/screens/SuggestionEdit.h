#pragma once

#include "core/OwningList.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <memory>

class QLineEdit;
class SuggestionEscapeFilter;
class OwnerDrawnList;

// One offer of a suggestion list: the text copied into the edit box and the record it stands
// for (not owned; may be none).
class Suggestion {
public:
    Suggestion(const QString &text, const QVariant &recD) : m_text(text), m_recD(recD) {}

    // The offer contains the edit box's current text.
    bool isPick() const { return m_isPick; }
    void setIsPick(bool value) { m_isPick = value; }
    const QString &text() const { return m_text; }
    const QVariant &recD() const { return m_recD; }

private:
    bool m_isPick = false;
    QString m_text;
    QVariant m_recD;
};

// All offers in the order they were added.
class SuggestionList : public OwningList<Suggestion> {
public:
    // The number of offers that match the edit box's text.
    int pickCount() const;
};

// Turns a one-line edit box and an owner-drawn list into a type-ahead suggestion list: while
// the user types into the focused edit box, the list under it shows the offers that contain the
// typed text (all of them when none does). Double-click, Space or Enter in the list takes the
// selected offer; Down in the edit box goes into the shown list. The list hides when the edit
// box is emptied or clicked, when an offer is taken and on Escape in either control (which
// then goes no further: the window would take it as Storno). It watches both controls through an
// event filter and leaves their own handling of every event as it is. The owner paints the
// list's items; an item's data is the offer's record.
class SuggestionEdit : public QObject {
    Q_OBJECT

public:
    SuggestionEdit();
    ~SuggestionEdit() override;

    // Binds the two controls (either may be null): the list goes hidden directly below the
    // edit box (1 px gap), as wide as it, and follows it when the edit box moves or resizes.
    void setEditListBox(QLineEdit *edit, OwnerDrawnList *listBox);

    bool clear();
    bool add(const QString &text);
    bool addData(const QString &text, const QVariant &recD);
    template <typename T> bool addData(const QString &text, const T *recD) {
        return addData(text, QVariant::fromValue(recD));
    }
    // Shows the list (at most 8 items high) when it has items; false only without a list.
    bool showOffer();
    // Hides a shown list; false only without a list.
    bool hideOffer();
    // True while the list is shown.
    bool isOfferShown() const;

    const SuggestionList &offerList() const { return m_offerList; }
    bool isActive() const { return m_isActive; }

    // Escape pressed in the edit box or the list while the list is shown: hides the list and
    // answers true (the key goes no further).
    bool escapeKey(QObject *watched, QEvent *event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void editChange();
    bool editEvent(QEvent *event);
    bool listBoxEvent(QEvent *event);
    void filter();
    void refill();
    void placeListBox();
    // Copies the selected offer's text into the edit box, hides the list and focuses the edit.
    void takeOffer();

    QPointer<QLineEdit> m_edit;
    QPointer<OwnerDrawnList> m_listBox;
    SuggestionList m_offerList;
    bool m_isActive = false;
    std::unique_ptr<SuggestionEscapeFilter> m_escapeFilter;
};
