#pragma once

#include "support/ClientRig.h"
#include "support/Wait.h"

#include "screens/MVMRozcestnik_FR.h"
#include "screens/MVMSeznamSloupce_FR.h"
#include "ui/MOwnerDrawnList.h"
#include "ui/MVMMain_F.h"

#include <QApplication>
#include <QtTest>

// The steps of the grading GUI tests: from the dashboard to a column list, and through lists by
// the keys.
namespace GradingSteps {

inline constexpr int WaitMs = 60000;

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
