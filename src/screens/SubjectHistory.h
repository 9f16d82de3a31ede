#pragma once

#include "ui/Screen.h"

#include <memory>

class QPainter;
class OwnerDrawnList;
class SubjectHistoryQuery;

// The class book records of one subject for the class or classification group of a lesson,
// in the server's order (the latest first): subject, order, kind of teaching, class or group,
// date, teacher and topic. Read-only.
class SubjectHistory : public Screen {
    Q_OBJECT

public:
    explicit SubjectHistory(QWidget *owner);
    ~SubjectHistory() override;

    void setScreenProperty() override;
    void setControlVisible() override;
    void screenResize() override;
    void setWindowProperty(QWidget *window) override;
    void setFocusControl() override;
    bool load() override;
    TitleBarContent titleBar(const NavigationContext *context) const override;

    OwnerDrawnList *listBox() const { return m_listBox; }
    const SubjectHistoryQuery &recHPD() const { return *m_subjectHistoryQuery; }
    int titleHeight() const { return m_titleHeight; }
    int subTitleHeight() const { return m_subTitleHeight; }
    // The texts of row index as drawn: subject, "(n.)", kind of teaching, class or group,
    // "klas. skupina" or "celá třída", date, teacher, topic.
    QStringList rowTexts(int index) const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    bool loadScreenData();
    void fillList();
    void listBoxDrawItem(QPainter &painter, const QRect &rect, int index, bool selected);

    OwnerDrawnList *m_listBox;
    std::unique_ptr<SubjectHistoryQuery> m_subjectHistoryQuery;
    int m_titleHeight = 0;
    int m_subTitleHeight = 0;
};
