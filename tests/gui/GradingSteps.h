#pragma once

#include "support/ClientRig.h"
#include "support/StoreAccess.h"
#include "support/Wait.h"

#include "core/NavigationContext.h"
#include "core/Settings.h"
#include "data/GradingItems.h"
#include "data/GradingQueries.h"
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
inline QStringList ServerClock() {
    return {QStringLiteral("--today"), SchoolMorning.date().toString(Qt::ISODate),
            QStringLiteral("--time"), SchoolMorning.time().toString(QStringLiteral("HH:mm"))};
}

// The pupil's grade in the column in the store at ADatabasePath: mark key, date, note, teacher;
// empty without a grade.
inline QVariantList StoredGrade(const QString &ADatabasePath, int APKSloupec, int APKZak) {
    return QueryStore(ADatabasePath,
                      QStringLiteral("SELECT pk_znamka, datum, coalesce(poznamka, ''), pk_ucitel "
                                     "FROM klasifikace WHERE pk_sloupec = ? AND pk_zak = ?"),
                      {APKSloupec, APKZak})
        .value(0);
}

// The first row of AColumns whose kind (individual or ordinary) is AIndividual and whose pupils
// of the current context's group, counted in the store at ADatabasePath, satisfy
// AWanted(pupils, pupils with a grade); -1 for none.
inline int FindColumn(const TSeznamSloupceFrame *AColumns, const QString &ADatabasePath,
                      bool AIndividual, const std::function<bool(int, int)> &AWanted) {
    const TActivityRec *context = Settings->GetCurrentActivity();
    const TOwnerDrawnList *list = AColumns->SeznamListBox();
    for (int i = 0; i < list->Count(); ++i) {
        const auto *column = list->ItemObject<TSeznamSloupecRec>(i);
        if (column->FIsZnamkaZmena != AIndividual)
            continue;
        const QVariantList counts =
            QueryStore(ADatabasePath,
                       QStringLiteral("SELECT count(*), count(k.pk) FROM skupina_zak sz "
                                      "LEFT JOIN klasifikace k ON k.pk_zak = sz.pk_zak AND "
                                      "k.pk_sloupec = ? WHERE sz.pk_skupina = ?"),
                       {column->FPKSloupec, context->PKSkupina()})
                .value(0);
        if (AWanted(counts.value(0).toInt(), counts.value(1).toInt()))
            return i;
    }
    return -1;
}

// The first row of ASheet whose pupil has (AWithGrade) or has no grade; -1 for none.
inline int FindPupil(const TPrubeznaFrame *ASheet, bool AWithGrade) {
    const TOwnerDrawnList *list = ASheet->SeznamListBox();
    for (int i = 0; i < list->Count(); ++i)
        if ((list->ItemObject<TSeznamPrubeznaZakRec>(i)->FPKZnamka != 0) == AWithGrade)
            return i;
    return -1;
}

// A key clicked on the focused widget (the window when none has the focus).
inline void Key(ClientRig &ARig, int AKey) {
    QWidget *target = QApplication::focusWidget();
    QTest::keyClick(target != nullptr ? target : ARig.Window(), static_cast<Qt::Key>(AKey));
}

// From the dashboard (already shown), the class grading tile or the group grading tile, by a
// click or by the keys.
inline void OpenGrading(ClientRig &ARig, bool AGroup, bool AByKeyboard = false) {
    auto *dashboard = ARig.FrameAs<TRozcestnikFrame>();
    QVERIFY(dashboard != nullptr);
    const QString kind =
        AGroup ? QStringLiteral("Klasifikační skupina") : QStringLiteral("Klasifikace třídy");
    int index = -1;
    for (int i = 0; i < dashboard->ObjectList().Count() && index < 0; ++i)
        if (dashboard->TileLines(i).value(2) == kind)
            index = i;
    QVERIFY2(index >= 0, qPrintable(kind));
    const auto columns = [&] { return ARig.FrameAs<TSeznamSloupceFrame>() != nullptr; };
    if (AByKeyboard) {
        Key(ARig, Qt::Key_Home);
        for (int i = 0; i < index; ++i)
            Key(ARig, Qt::Key_Right);
        QCOMPARE(dashboard->ItemIndex(), index);
        // The dashboard acts when Enter goes down; it comes up on the column list.
        QTest::keyPress(ARig.Window(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(columns(), WaitMs);
        ProcessPostedEvents();
        QWidget *focus = QApplication::focusWidget();
        QTest::keyRelease(focus != nullptr ? focus : ARig.Window(), Qt::Key_Return);
    } else {
        QTest::mouseClick(dashboard->ObjectList()[index]->FPanel, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(columns(), WaitMs);
    }
    ProcessPostedEvents();
}

// Selects row AIndex of the focused AList with the keys and opens it with Enter.
inline void OpenRow(ClientRig &ARig, TOwnerDrawnList *AList, int AIndex) {
    QVERIFY(AIndex >= 0);
    QCOMPARE(QApplication::focusWidget(), AList);
    Key(ARig, Qt::Key_Home);
    for (int guard = 0; AList->ItemIndex() < AIndex && guard < 100; ++guard)
        Key(ARig, Qt::Key_Down);
    QCOMPARE(AList->ItemIndex(), AIndex);
    Key(ARig, Qt::Key_Return);
}

} // namespace GradingSteps
