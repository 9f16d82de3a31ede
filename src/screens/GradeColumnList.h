#pragma once

#include "ui/Screen.h"

#include <memory>

class QPainter;
class OwnerDrawnList;
class GradeColumnsQuery;
class GradeColumn;

// The grade columns of one subject in a class ($046B) or a classification group ($046C). A
// column opens its grade sheet; Insert and the title bar's button add a column.
class GradeColumnList : public Screen {
    Q_OBJECT

public:
    explicit GradeColumnList(QWidget *owner);
    ~GradeColumnList() override;

    void setScreenProperty() override;
    void setControlVisible() override;
    void setContextItem() override;
    void setWindowProperty(QWidget *window) override;
    void setFocusControl() override;
    bool load() override;
    TitleBarContent titleBar(const NavigationContext *context) const override;

    OwnerDrawnList *listBox() const { return m_listBox; }
    const GradeColumnsQuery &recSS() const { return *m_gradeColumnsQuery; }
    int titleHeight() const { return m_titleHeight; }
    int subTitleHeight() const { return m_subTitleHeight; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    bool loadColumns();
    void listBoxDrawItem(QPainter &painter, const QRect &rect, int index, bool selected);
    void openColumn(const GradeColumn *gradeColumn);

    OwnerDrawnList *m_listBox;
    std::unique_ptr<GradeColumnsQuery> m_gradeColumnsQuery;
    int m_titleHeight = 0;
    int m_subTitleHeight = 0;
    int m_orderTop = 0;
};
