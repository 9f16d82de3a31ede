#pragma once

#include "core/OwningList.h"
#include "core/UiText.h"
#include "screens/EntryRows.h"

#include <QTabWidget>

#include <functional>

class QPainter;
class OwnerDrawnList;
class PupilAbsence;

// The two pages of one lesson that the lesson record view and the absence sheet show: "Zápis",
// the record's fields one per row, and "Absence", the lesson's pupils. Each tab is half as wide
// as the pages; a page chosen while the pages have the focus gives the focus to its list. The
// lists' items point at the screen's rows and pupils, which have to outlive the items.
class LessonPages : public QTabWidget {
    Q_OBJECT

public:
    // Paints over a pupil's row once the row is drawn (the absence sheet's tick box).
    using PupilMarkFunction = std::function<void(QPainter &painter, const QRect &rect,
                                                 const PupilAbsence &pupilAbsence, bool selected)>;

    // nameRoom: how much of a pupil's row at its right the name column leaves free.
    LessonPages(QWidget *parent, int nameRoom);

    QWidget *entryPage() const { return m_entryPage; }
    QWidget *absencePage() const { return m_absencePage; }
    OwnerDrawnList *entryList() const { return m_entryList; }
    OwnerDrawnList *absenceList() const { return m_absenceList; }
    const EntryRowPainter &entryRowPainter() const { return m_entryRowPainter; }
    const PupilAbsenceRowPainter &absenceRowPainter() const { return m_absenceRowPainter; }
    void setPupilMark(PupilMarkFunction mark) { m_pupilMark = std::move(mark); }

    // The tabs' small grey texts and the rows' heights from the lists' fonts.
    void setAppearance();
    void clearLists();
    // Both lists anew, the first row and the first pupil selected; each item's text (what
    // typing in the list searches) as entryText and pupilText give it.
    void fill(const OwningList<EntryRow> &rows,
              const std::function<QString(const EntryRow &)> &entryText,
              const OwningList<PupilAbsence> &pupils,
              const std::function<QString(const PupilAbsence &)> &pupilText);
    // Selects the row of kind (EntryRowKind's number), or the first row when there is none,
    // and scrolls it into view.
    void selectEntry(int kind);
    // Selects the pupil with pupilKey, or the first pupil when there is none, and scrolls it
    // into view.
    void selectPupil(int pupilKey);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *addListPage(OwnerDrawnList *list, const UiText &text, const QString &name);
    void drawPupil(QPainter &painter, const QRect &rect, int index, bool selected);

    int m_nameRoom;
    OwnerDrawnList *m_entryList;
    OwnerDrawnList *m_absenceList;
    QWidget *m_entryPage;
    QWidget *m_absencePage;
    EntryRowPainter m_entryRowPainter;
    PupilAbsenceRowPainter m_absenceRowPainter;
    PupilMarkFunction m_pupilMark;
};
