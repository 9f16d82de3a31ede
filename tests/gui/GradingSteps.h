#pragma once

#include "support/ClientRig.h"
#include "support/StoreAccess.h"
#include "support/Wait.h"

#include "core/Settings.h"
#include "data/GradeColumnQueries.h"
#include "data/GradeQueries.h"
#include "data/GradingItems.h"
#include "data/Navigation.h"
#include "data/NavigationContext.h"
#include "screens/Dashboard.h"
#include "screens/GradeColumnList.h"
#include "screens/GradeSheet.h"
#include "ui/MainWindow.h"
#include "ui/OwnerDrawnList.h"

#include <QApplication>
#include <QtTest>

#include <functional>

// The steps of the grading GUI tests: from the dashboard to a column list, and through lists by
// the keys.
namespace GradingSteps {

inline constexpr int WaitMs = 60000;

// The school day of the grading tests, on both clocks: late enough in the year for several
// columns.
inline const QDateTime SchoolMorning(QDate(2025, 3, 5), QTime(7, 30));

// tarveld's arguments that set its clock to SchoolMorning.
inline QStringList serverClock() {
    return {QStringLiteral("--today"), SchoolMorning.date().toString(Qt::ISODate),
            QStringLiteral("--time"), SchoolMorning.time().toString(QStringLiteral("HH:mm"))};
}

// The pupil's grade in the column in the store at databasePath: mark key, date, note, teacher;
// empty without a grade.
inline QVariantList storedGrade(const QString &databasePath, int columnKey, int pupilKey) {
    return queryStore(databasePath,
                      QStringLiteral("SELECT pk_znamka, datum, coalesce(poznamka, ''), pk_ucitel "
                                     "FROM klasifikace WHERE pk_sloupec = ? AND pk_zak = ?"),
                      {columnKey, pupilKey})
        .value(0);
}

// The first row of columns whose kind (individual or ordinary) is individual and whose pupils
// of the current context's group, counted in the store at databasePath, satisfy
// wanted(pupils, pupils with a grade); -1 for none.
inline int findColumn(const GradeColumnList *columns, const QString &databasePath, bool individual,
                      const std::function<bool(int, int)> &wanted) {
    const NavigationContext *context = g_navigation->current();
    const OwnerDrawnList *list = columns->listBox();
    for (int i = 0; i < list->count(); ++i) {
        const auto *column = list->itemObject<GradeColumn>(i);
        if (column->m_isGradeChange != individual)
            continue;
        const QVariantList counts =
            queryStore(databasePath,
                       QStringLiteral("SELECT count(*), count(k.pk) FROM skupina_zak sz "
                                      "LEFT JOIN klasifikace k ON k.pk_zak = sz.pk_zak AND "
                                      "k.pk_sloupec = ? WHERE sz.pk_skupina = ?"),
                       {column->m_columnKey, context->groupKey()})
                .value(0);
        if (wanted(counts.value(0).toInt(), counts.value(1).toInt()))
            return i;
    }
    return -1;
}

// The first row of sheet whose pupil has (withGrade) or has no grade; -1 for none.
inline int findPupil(const GradeSheet *sheet, bool withGrade) {
    const OwnerDrawnList *list = sheet->listBox();
    for (int i = 0; i < list->count(); ++i)
        if ((list->itemObject<PupilGrade>(i)->m_gradeKey != 0) == withGrade)
            return i;
    return -1;
}

// A key clicked on the focused widget (the window when none has the focus).
inline void key(ClientRig &rig, int key) {
    rig.pressKey(key);
}

// From the dashboard (already shown), the class grading tile or the group grading tile, by a
// click or by the keys.
inline void openGrading(ClientRig &rig, bool group, bool byKeyboard = false) {
    auto *dashboard = rig.screenAs<Dashboard>();
    QVERIFY(dashboard != nullptr);
    const QString kind =
        group ? QStringLiteral("Klasifikační skupina") : QStringLiteral("Klasifikace třídy");
    int index = -1;
    for (int i = 0; i < dashboard->objectList().count() && index < 0; ++i)
        if (dashboard->tileLines(i).value(2) == kind)
            index = i;
    QVERIFY2(index >= 0, qPrintable(kind));
    const auto columns = [&] { return rig.screenAs<GradeColumnList>() != nullptr; };
    if (byKeyboard) {
        key(rig, Qt::Key_Home);
        for (int i = 0; i < index; ++i)
            key(rig, Qt::Key_Right);
        QCOMPARE(dashboard->itemIndex(), index);
        // The dashboard acts when Enter goes down; it comes up on the column list.
        QWidget *tile = QApplication::focusWidget();
        QTest::keyPress(tile != nullptr ? tile : rig.window(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(columns(), WaitMs);
        processPostedEvents();
        QWidget *focus = QApplication::focusWidget();
        QTest::keyRelease(focus != nullptr ? focus : rig.window(), Qt::Key_Return);
    } else {
        QTest::mouseClick(dashboard->objectList()[index]->m_panel, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(columns(), WaitMs);
    }
    processPostedEvents();
}

// Selects row index of the focused list with the keys.
inline void selectRow(ClientRig &rig, OwnerDrawnList *list, int index) {
    QVERIFY(index >= 0);
    QCOMPARE(QApplication::focusWidget(), list);
    key(rig, Qt::Key_Home);
    for (int guard = 0; list->itemIndex() < index && guard < 100; ++guard)
        key(rig, Qt::Key_Down);
    QCOMPARE(list->itemIndex(), index);
}

// Selects row index of the focused list with the keys and opens it with Enter.
inline void openRow(ClientRig &rig, OwnerDrawnList *list, int index) {
    selectRow(rig, list, index);
    if (QTest::currentTestFailed())
        return;
    key(rig, Qt::Key_Return);
}

} // namespace GradingSteps
