#include "GradingSteps.h"
#include "ProbeScreen.h"
#include "support/ClientRig.h"
#include "support/StoreAccess.h"
#include "support/TarveldProcess.h"
#include "support/Wait.h"

#include "core/Clock.h"
#include "core/NavigationContext.h"
#include "core/Settings.h"
#include "core/WindowMessages.h"
#include "data/CodeListItems.h"
#include "data/DataModule.h"
#include "data/GradeEditContext.h"
#include "data/GradeSheetContext.h"
#include "data/GradingQueries.h"
#include "screens/Dashboard.h"
#include "screens/GradeColumnList.h"
#include "screens/GradePicker.h"
#include "screens/GradeSheet.h"
#include "ui/MainWindow.h"
#include "ui/OwnerDrawnList.h"
#include "ui/Screen.h"
#include "ui/TitleBar.h"
#include "ui/WindowMessageEvent.h"

#include <QAction>
#include <QLabel>
#include <QtTest>

// Grading in the real window against the demo school: the column lists of a class and of a
// group, a column's grade sheet, quick grading through the picker (each grade read back from
// the server), the grade editor's context, the key-up guard and the empty states.
class TestPrubezna : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void columnListShowsTheServersColumns_data();
    void columnListShowsTheServersColumns();
    void sheetShowsEveryPupilWithTheGrade_data();
    void sheetShowsEveryPupilWithTheGrade();
    void pickerGivesAGrade_data();
    void pickerGivesAGrade();
    void closingThePickerSavesNothing_data();
    void closingThePickerSavesNothing();
    void deleteAndRightClickWithoutGradeOpenNothing();
    void individualColumnOpensTheEditorsContext();
    void enterOnTheTileStaysOnTheColumnList();
    void insertOpensTheAddColumnScreen();
    void emptySheetAndEmptyColumnList();

private:
    TSeznamSloupceFrame *Columns() const { return FRig->FrameAs<TSeznamSloupceFrame>(); }
    TPrubeznaFrame *Sheet() const { return FRig->FrameAs<TPrubeznaFrame>(); }
    // From the dashboard (already shown), the class grading tile or the group grading tile.
    void OpenGrading(bool AGroup, bool AByKeyboard = false);
    // Selects row AIndex of AList with the keys and opens it with Enter.
    void OpenRow(TOwnerDrawnList *AList, int AIndex);
    // The first column of the list whose kind (individual or ordinary) is AIndividual and that
    // has pupils both with and without a grade; -1 for none.
    int FindColumn(bool AIndividual) const;
    int FindPupil(bool AWithGrade) const { return GradingSteps::FindPupil(Sheet(), AWithGrade); }
    void Key(int AKey);
    // Rows of ASql on the server's store, each as a list of its columns.
    QList<QVariantList> Query(const QString &ASql, const QVariantList &AValues = {}) const;
    QVariantList StoredGrade(int APKSloupec, int APKZak) const {
        return GradingSteps::StoredGrade(FServer.DatabasePath(), APKSloupec, APKZak);
    }

    TarveldProcess FServer;
    std::unique_ptr<ClientRig> FRig;
    QMap<unsigned, std::shared_ptr<ProbeSetup>> FProbes;
    // The context the stand-in grade editor found on top of the stack.
    std::unique_ptr<TPrubeznaZnamkaActivityRec> FSeenEditor;
};

namespace {

using GradingSteps::SchoolMorning;
using GradingSteps::ServerClock;
using GradingSteps::WaitMs;
// The screens these open, played by stand-ins.
const QList<unsigned> NextScreens{WM_PRUBEZNAZNAMKA_TRIDA, WM_PRUBEZNAZNAMKA_SKUPINA,
                                  WM_SLOUPEC_PRIDAT_TRIDA, WM_SLOUPEC_PRIDAT_SKUPINA};

QString StoredDateText(const QVariant &AValue) {
    return AValue.isNull() ? QString()
                           : ShortDateText(QDate::fromString(AValue.toString(), Qt::ISODate));
}

} // namespace

void TestPrubezna::initTestCase() {
    TClock::Set(SchoolMorning);
    QString error;
    QVERIFY2(FServer.Start(error, ServerClock()), qPrintable(error));
}

void TestPrubezna::cleanupTestCase() {
    TClock::Set(QDateTime());
}

void TestPrubezna::init() {
    FRig = std::make_unique<ClientRig>(SchoolMorning);
    FSeenEditor.reset();
    FProbes = RegisterProbes(*FRig, NextScreens, [this](TBaseFrame *) {
        FSeenEditor = std::make_unique<TPrubeznaZnamkaActivityRec>();
        if (!FSeenEditor->Assign(Settings->GetCurrentActivity()))
            FSeenEditor.reset();
    });
}

void TestPrubezna::cleanup() {
    FRig.reset();
}

QList<QVariantList> TestPrubezna::Query(const QString &ASql, const QVariantList &AValues) const {
    return QueryStore(FServer.DatabasePath(), ASql, AValues);
}

void TestPrubezna::Key(int AKey) {
    GradingSteps::Key(*FRig, AKey);
}

void TestPrubezna::OpenGrading(bool AGroup, bool AByKeyboard) {
    GradingSteps::OpenGrading(*FRig, AGroup, AByKeyboard);
}

void TestPrubezna::OpenRow(TOwnerDrawnList *AList, int AIndex) {
    GradingSteps::OpenRow(*FRig, AList, AIndex);
}

int TestPrubezna::FindColumn(bool AIndividual) const {
    return GradingSteps::FindColumn(
        Columns(), FServer.DatabasePath(), AIndividual,
        [](int APupils, int AGraded) { return AGraded > 0 && AGraded < APupils; });
}

// --- Column list ----------------------------------------------------------------------------

void TestPrubezna::columnListShowsTheServersColumns_data() {
    QTest::addColumn<bool>("group");
    QTest::newRow("class") << false;
    QTest::newRow("group") << true;
}

void TestPrubezna::columnListShowsTheServersColumns() {
    QFETCH(bool, group);
    FRig->StartToDashboard(FServer.Port());
    OpenGrading(group);
    const TActivityRec *context = Settings->GetCurrentActivity();
    QCOMPARE(context->Message(), quint32(group ? WM_SLOUPCE_SKUPINA : WM_SLOUPCE_TRIDA));
    QCOMPARE(FRig->Window()->TitleLabel()->text(),
             group ? QStringLiteral("Klasifikační skupina %1").arg(context->KlasSkupinaZkratka())
                   : QStringLiteral("Klasifikace třídy %1").arg(context->TridaZkratka()));
    QVERIFY(FRig->Window()->Action(TActionKind::AddColumn)->isVisible());

    // The server's columns of the group and subject, in its order, with kind and weight.
    const QList<QVariantList> rows =
        Query(QStringLiteral("SELECT c.pk, c.poradi, z.zkratka, z.vaha, c.popis, c.znamka_zmena, "
                             "c.poznamka, c.datum, c.pk_ucitel FROM sloupec c JOIN zkouseni z ON "
                             "z.pk = c.pk_zkouseni "
                             "WHERE c.pk_skupina = ? AND c.pk_predmet = ? ORDER BY c.poradi, c.pk"),
              {context->PKSkupina(), context->PKPredmet()});
    QVERIFY(rows.size() >= 3);
    QStringList expected;
    QSet<QString> kinds;
    bool individual = false;
    bool note = false;
    for (const QVariantList &row : rows) {
        expected << QStringLiteral("%1, %2(%3) %4")
                        .arg(row.at(1).toInt())
                        .arg(row.at(2).toString())
                        .arg(row.at(3).toInt())
                        .arg(row.at(4).toString());
        kinds << row.at(2).toString();
        individual = individual || row.at(5).toInt() == 1;
        note = note || !row.at(6).toString().isEmpty();
    }
    QStringList shown;
    TOwnerDrawnList *list = Columns()->SeznamListBox();
    for (int i = 0; i < list->Count(); ++i)
        shown << list->ItemText(i);
    QCOMPARE(shown, expected);
    // An ordinary column's info line: its date and teacher, then its note.
    for (int i = 0; i < list->Count(); ++i) {
        const auto *column = list->ItemObject<TSeznamSloupecRec>(i);
        const QVariantList &row = rows.at(i);
        if (column->FIsZnamkaZmena) {
            QCOMPARE(column->GetInfo1Str(), QStringLiteral("Individuální nastavení známek"));
            continue;
        }
        const QString teacher = DataDM->GetUcitelCeleJmeno(row.at(8).toInt());
        QVERIFY(!teacher.isEmpty());
        QCOMPARE(column->GetInfo1Str(), StoredDateText(row.at(7)) + QStringLiteral(", ") + teacher);
        QCOMPARE(column->GetInfo2Str(), row.at(6).toString());
    }
    QVERIFY(kinds.size() >= 2);
    QVERIFY(individual);
    QVERIFY(note);
    // Fresh from the dashboard the last column is selected, and the list has the keys.
    QCOMPARE(list->ItemIndex(), list->Count() - 1);
    QCOMPARE(QApplication::focusWidget(), list);
    QCOMPARE(list->ItemHeight(), Columns()->TitleHeight() + 2 * Columns()->SubTitleHeight() + 17);
    FRig->Screenshot(group ? QStringLiteral("9.1-group-columns")
                           : QStringLiteral("9.1-class-columns"));
}

// --- Grade sheet ----------------------------------------------------------------------------

void TestPrubezna::sheetShowsEveryPupilWithTheGrade_data() {
    QTest::addColumn<bool>("group");
    QTest::newRow("class") << false;
    QTest::newRow("group") << true;
}

void TestPrubezna::sheetShowsEveryPupilWithTheGrade() {
    QFETCH(bool, group);
    FRig->StartToDashboard(FServer.Port());
    OpenGrading(group);
    const int row = FindColumn(false);
    QVERIFY(row >= 0);
    const TSeznamSloupecRec column =
        *Columns()->SeznamListBox()->ItemObject<TSeznamSloupecRec>(row);
    OpenRow(Columns()->SeznamListBox(), row);
    QTRY_VERIFY_WITH_TIMEOUT(Sheet() != nullptr, WaitMs);
    ProcessPostedEvents();

    const auto *context = dynamic_cast<TPrubeznaActivityRec *>(Settings->GetCurrentActivity());
    QVERIFY(context != nullptr);
    QCOMPARE(context->Message(), quint32(group ? WM_PRUBEZNA_SKUPINA : WM_PRUBEZNA_TRIDA));
    QCOMPARE(context->RecSS()->FPKSloupec, column.FPKSloupec);
    QCOMPARE(FRig->Window()->TitleLabel()->text(),
             QStringLiteral("%1 %2, %3")
                 .arg(group ? QStringLiteral("Klasifikační skupina") : QStringLiteral("Třída"),
                      group ? context->KlasSkupinaZkratka() : context->TridaZkratka(),
                      context->PredmetZkratka()));
    QCOMPARE(FRig->Window()->SubTitleLabel()->text(),
             QStringLiteral("%1, %2").arg(column.GetPoradiStr(), column.GetIdentifikaceStr()));
    QVERIFY(!FRig->Window()->Action(TActionKind::AddColumn)->isVisible());

    // Every pupil of the group in the server's order, each with the grade in the column.
    const QList<QVariantList> pupils =
        Query(QStringLiteral("SELECT z.katalogove_cislo, z.prijmeni || ' ' || z.jmeno, n.zkratka, "
                             "k.datum, coalesce(k.poznamka, '') FROM skupina_zak sz "
                             "JOIN zak z ON z.pk = sz.pk_zak JOIN trida tr ON tr.pk = z.pk_trida "
                             "LEFT JOIN klasifikace k ON k.pk_zak = z.pk AND k.pk_sloupec = ? "
                             "LEFT JOIN znamka n ON n.pk = k.pk_znamka WHERE sz.pk_skupina = ? "
                             "ORDER BY tr.zkratka, z.katalogove_cislo, z.pk"),
              {column.FPKSloupec, context->PKSkupina()});
    QVERIFY(pupils.size() >= 5);
    QList<QStringList> expected;
    for (const QVariantList &pupil : pupils)
        expected << QStringList{pupil.at(0).toString(), pupil.at(1).toString(),
                                StoredDateText(pupil.at(3)), pupil.at(4).toString(),
                                pupil.at(2).toString()};
    QList<QStringList> shown;
    for (int i = 0; i < Sheet()->SeznamListBox()->Count(); ++i)
        shown << Sheet()->RowTexts(i);
    QCOMPARE(shown, expected);
    QVERIFY(FindPupil(true) >= 0);
    QVERIFY(FindPupil(false) >= 0);
    QCOMPARE(Sheet()->SeznamListBox()->ItemIndex(), 0);
    QCOMPARE(QApplication::focusWidget(), Sheet()->SeznamListBox());
    FRig->Screenshot(group ? QStringLiteral("9.2-group-sheet") : QStringLiteral("9.2-class-sheet"));

    // Back: the column that was opened is selected again.
    FRig->Window()->Action(TActionKind::Back)->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(Columns() != nullptr, WaitMs);
    ProcessPostedEvents();
    QCOMPARE(Columns()->SeznamListBox()->ItemIndex(), row);
}

// --- The picker -----------------------------------------------------------------------------

void TestPrubezna::pickerGivesAGrade_data() {
    QTest::addColumn<bool>("byMouse");
    QTest::addColumn<bool>("withGrade");
    QTest::newRow("keyboard, pupil without a grade") << false << false;
    QTest::newRow("keyboard, pupil with a grade") << false << true;
    QTest::newRow("mouse, pupil without a grade") << true << false;
    QTest::newRow("mouse, pupil with a grade") << true << true;
}

void TestPrubezna::pickerGivesAGrade() {
    QFETCH(bool, byMouse);
    QFETCH(bool, withGrade);
    FRig->StartToDashboard(FServer.Port());
    OpenGrading(false);
    const int column = FindColumn(false);
    OpenRow(Columns()->SeznamListBox(), column);
    QTRY_VERIFY_WITH_TIMEOUT(Sheet() != nullptr, WaitMs);
    ProcessPostedEvents();
    const int row = FindPupil(withGrade);
    QVERIFY(row >= 0);
    TOwnerDrawnList *list = Sheet()->SeznamListBox();
    const TSeznamPrubeznaZakRec before = *list->ItemObject<TSeznamPrubeznaZakRec>(row);
    const int pkSloupec = Sheet()->RecIS().PKSloupec();

    // Open the picker for the pupil.
    if (byMouse) {
        list->ScrollIntoView(row);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->ItemRect(row).center());
    } else {
        OpenRow(list, row);
    }
    TVyberPrubeznaZnamkyFrame *picker = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
        (picker = Sheet()->VyberZnamkyFrame()) != nullptr && picker->isVisible(), WaitMs);
    ProcessPostedEvents();
    QVERIFY(Sheet()->IsVyberData());
    QCOMPARE(QApplication::focusWidget(), picker->SeznamListBox());
    // The pupil's grade is preselected, or the first grade for a pupil without one.
    const TExList<TPrubeznaZnamkaRec> &grades = *DataDM->PrubeznaZnamkyList();
    QCOMPARE(picker->SeznamListBox()->Count(), grades.Count());
    QCOMPARE(picker->GetPKZnamka(), withGrade ? before.FPKZnamka : grades[0]->PKZnamka());
    // As high as its rows, but below the window's title bar when they do not fit; centred
    // in the window.
    const int rowsHeight = grades.Count() * picker->SeznamListBox()->ItemHeight() +
                           4 * picker->SeznamListBox()->frameWidth() + 40;
    const int windowHeight = FRig->Window()->height();
    QCOMPARE(picker->height(),
             rowsHeight < windowHeight ? rowsHeight : windowHeight - TitleBarHeight);
    QCOMPARE(picker->x(), (FRig->Window()->width() - picker->width()) / 2);
    if (!byMouse && !withGrade)
        FRig->Screenshot(QStringLiteral("9.3-picker"));

    // A grade other than the pupil's.
    int chosen = 0;
    for (int i = 0; i < grades.Count(); ++i)
        if (grades[i]->PKZnamka() != before.FPKZnamka && i != 0) {
            chosen = i;
            break;
        }
    const int pkZnamka = grades[chosen]->PKZnamka();
    TOwnerDrawnList *pickerList = picker->SeznamListBox();
    if (byMouse) {
        QTest::mouseClick(pickerList->viewport(), Qt::LeftButton, {},
                          pickerList->ItemRect(chosen).center());
    } else {
        Key(Qt::Key_Home);
        for (int i = 0; i < chosen; ++i)
            Key(Qt::Key_Down);
        Key(Qt::Key_Return);
    }

    // Saved at once with the column's date and teacher, and the row shows the server's grade.
    QVariantList stored;
    QTRY_VERIFY_WITH_TIMEOUT(
        (stored = StoredGrade(pkSloupec, before.FPKZak)).value(0).toInt() == pkZnamka, WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!picker->isVisible(), WaitMs);
    ProcessPostedEvents();
    QVERIFY(!Sheet()->IsVyberData());
    QCOMPARE(stored.at(1).toString(), Sheet()->RecIS().Datum().toString(Qt::ISODate));
    QCOMPARE(stored.at(3).toInt(), Sheet()->RecIS().PKUcitel());
    QCOMPARE(list->ItemIndex(), row);
    QCOMPARE(QApplication::focusWidget(), list);
    const QStringList texts = Sheet()->RowTexts(row);
    QCOMPARE(texts.at(4), grades[chosen]->Zkratka());
    QCOMPARE(texts.at(2), StoredDateText(stored.at(1)));
    QCOMPARE(texts.at(3), stored.at(2).toString());
    QCOMPARE(FRig->Notifier.Messages(), QStringList());
}

void TestPrubezna::closingThePickerSavesNothing_data() {
    // How the picker is closed: Escape, the Back action, a click on the title bar, a click on
    // the sheet beside the picker.
    QTest::addColumn<QString>("how");
    QTest::newRow("Escape") << "escape";
    QTest::newRow("Back") << "back";
    QTest::newRow("title bar") << "title";
    QTest::newRow("sheet") << "sheet";
}

void TestPrubezna::closingThePickerSavesNothing() {
    QFETCH(QString, how);
    FRig->StartToDashboard(FServer.Port());
    OpenGrading(true);
    OpenRow(Columns()->SeznamListBox(), FindColumn(false));
    QTRY_VERIFY_WITH_TIMEOUT(Sheet() != nullptr, WaitMs);
    ProcessPostedEvents();
    const int row = FindPupil(true);
    TOwnerDrawnList *list = Sheet()->SeznamListBox();
    const int pkZak = list->ItemObject<TSeznamPrubeznaZakRec>(row)->FPKZak;
    const int pkSloupec = Sheet()->RecIS().PKSloupec();
    const QVariantList before = StoredGrade(pkSloupec, pkZak);
    const QStringList textsBefore = Sheet()->RowTexts(row);
    OpenRow(list, row);
    QTRY_VERIFY_WITH_TIMEOUT(Sheet()->IsVyberData(), WaitMs);
    ProcessPostedEvents();
    TVyberPrubeznaZnamkyFrame *picker = Sheet()->VyberZnamkyFrame();
    Key(Qt::Key_End);
    const int created = FRig->CreatedScreens.size();

    if (how == QLatin1String("escape"))
        Key(Qt::Key_Escape);
    else if (how == QLatin1String("back"))
        FRig->Window()->Action(TActionKind::Back)->trigger();
    else if (how == QLatin1String("title"))
        QTest::mouseClick(FRig->Window()->TitleLabel(), Qt::LeftButton);
    else
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          QPoint(5, list->ItemRect(0).center().y()));
    QTRY_VERIFY_WITH_TIMEOUT(!picker->isVisible(), WaitMs);
    ProcessPostedEvents();

    // Still the same sheet, nothing saved, the list has the keys again.
    QCOMPARE(FRig->CreatedScreens.size(), created);
    QVERIFY(Sheet() != nullptr);
    QVERIFY(!Sheet()->IsVyberData());
    QCOMPARE(StoredGrade(pkSloupec, pkZak), before);
    QCOMPARE(Sheet()->RowTexts(row), textsBefore);
    QCOMPARE(QApplication::focusWidget(), list);
}

void TestPrubezna::deleteAndRightClickWithoutGradeOpenNothing() {
    FRig->StartToDashboard(FServer.Port());
    OpenGrading(false);
    OpenRow(Columns()->SeznamListBox(), FindColumn(false));
    QTRY_VERIFY_WITH_TIMEOUT(Sheet() != nullptr, WaitMs);
    ProcessPostedEvents();
    TOwnerDrawnList *list = Sheet()->SeznamListBox();
    const int row = FindPupil(false);
    const int created = FRig->CreatedScreens.size();
    OpenRow(list, row);
    QTRY_VERIFY_WITH_TIMEOUT(Sheet()->IsVyberData(), WaitMs);
    Key(Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!Sheet()->IsVyberData(), WaitMs);

    // The cancel overlay is only for a pupil who has a grade.
    Key(Qt::Key_Delete);
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, list->ItemRect(row).center());
    ProcessPostedEvents();
    QVERIFY(!Sheet()->IsVyberData());
    QVERIFY(Sheet()->ZnamkaZruseniFrame() == nullptr);
    QCOMPARE(FRig->CreatedScreens.size(), created);
    QCOMPARE(Settings->GetCurrentActivity()->Message(), quint32(WM_PRUBEZNA_TRIDA));
}

// --- Grade editor's context -----------------------------------------------------------------

void TestPrubezna::individualColumnOpensTheEditorsContext() {
    FRig->StartToDashboard(FServer.Port());
    OpenGrading(true);
    const int column = FindColumn(true);
    QVERIFY(column >= 0);
    const int pkSloupec =
        Columns()->SeznamListBox()->ItemObject<TSeznamSloupecRec>(column)->FPKSloupec;
    OpenRow(Columns()->SeznamListBox(), column);
    QTRY_VERIFY_WITH_TIMEOUT(Sheet() != nullptr, WaitMs);
    ProcessPostedEvents();
    QVERIFY(Sheet()->RecIS().IsZnamkaZmena());
    const int row = FindPupil(true);
    const TSeznamPrubeznaZakRec pupil =
        *Sheet()->SeznamListBox()->ItemObject<TSeznamPrubeznaZakRec>(row);
    OpenRow(Sheet()->SeznamListBox(), row);
    QTRY_COMPARE_WITH_TIMEOUT(FRig->CreatedScreens.last(), unsigned(WM_PRUBEZNAZNAMKA_SKUPINA),
                              WaitMs);
    ProcessPostedEvents();

    // No picker: the editor's context carries the column and the pupil with the grade.
    QVERIFY(FSeenEditor != nullptr);
    QCOMPARE(FSeenEditor->Message(), quint32(WM_PRUBEZNAZNAMKA_SKUPINA));
    QCOMPARE(FSeenEditor->RecSS()->FPKSloupec, pkSloupec);
    QCOMPARE(FSeenEditor->RecSPZ()->FPKZak, pupil.FPKZak);
    QCOMPARE(FSeenEditor->RecSPZ()->FPKZnamka, pupil.FPKZnamka);
    QCOMPARE(FSeenEditor->RecSPZ()->FDatum, pupil.FDatum);
    QCOMPARE(FSeenEditor->RecSPZ()->FPoznamka, pupil.FPoznamka);
    QVERIFY(FSeenEditor->PKKlasSkupina() != 0);

    // The editor goes back by itself; the sheet is rebuilt and selects the pupil again.
    PostWindowMessage(FRig->Window(), WM_ACTION_BACK);
    QTRY_VERIFY_WITH_TIMEOUT(Sheet() != nullptr, WaitMs);
    ProcessPostedEvents();
    QCOMPARE(Sheet()->SeznamListBox()->ItemIndex(), row);
    QCOMPARE(FRig->Window()->SubTitleLabel()->text(),
             QStringLiteral("%1, %2").arg(FSeenEditor->RecSS()->GetPoradiStr(),
                                          FSeenEditor->RecSS()->GetIdentifikaceStr()));
}

// --- Guard, add column, empty states --------------------------------------------------------

void TestPrubezna::enterOnTheTileStaysOnTheColumnList() {
    FRig->StartToDashboard(FServer.Port());
    const int before = FRig->CreatedScreens.size();
    OpenGrading(false, true);
    ProcessPostedEvents();
    QCOMPARE(FRig->CreatedScreens.size(), before + 1);
    QCOMPARE(FRig->CreatedScreens.last(), unsigned(WM_SLOUPCE_TRIDA));
    QVERIFY(Columns() != nullptr);

    // A whole press in the list opens the selected column.
    Key(Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(Sheet() != nullptr, WaitMs);
    ProcessPostedEvents();
    // The Enter that opened the sheet does not open the picker there either.
    QVERIFY(!Sheet()->IsVyberData());
}

void TestPrubezna::insertOpensTheAddColumnScreen() {
    FRig->StartToDashboard(FServer.Port());
    OpenGrading(true);
    // Another column selected than the last.
    Key(Qt::Key_Home);
    Key(Qt::Key_Insert);
    QTRY_COMPARE_WITH_TIMEOUT(FRig->CreatedScreens.last(), unsigned(WM_SLOUPEC_PRIDAT_SKUPINA),
                              WaitMs);
    ProcessPostedEvents();
    // Back from the add-column screen: the column list with its last column selected.
    PostWindowMessage(FRig->Window(), WM_ACTION_BACK);
    QTRY_VERIFY_WITH_TIMEOUT(Columns() != nullptr, WaitMs);
    ProcessPostedEvents();
    QCOMPARE(Columns()->SeznamListBox()->ItemIndex(), Columns()->SeznamListBox()->Count() - 1);
}

void TestPrubezna::emptySheetAndEmptyColumnList() {
    // The demo teacher's group loses its pupils and the class subject its columns.
    TarveldProcess server;
    QString error;
    QVERIFY2(server.Start(error, ServerClock()), qPrintable(error));
    const quint16 port = server.Port();
    server.Stop();
    QVERIFY2(
        ChangeStore(server.DatabasePath(),
                    {QStringLiteral("DELETE FROM skupina_zak WHERE pk_skupina IN "
                                    "(SELECT pk_skupina FROM klas_skupina)"),
                     QStringLiteral("DELETE FROM klasifikace WHERE pk_sloupec IN (SELECT s.pk FROM "
                                    "sloupec s JOIN skupina g ON g.pk = s.pk_skupina WHERE "
                                    "g.cela_trida = 1)"),
                     QStringLiteral("DELETE FROM sloupec WHERE pk_skupina IN "
                                    "(SELECT pk FROM skupina WHERE cela_trida = 1)")},
                    error),
        qPrintable(error));
    QVERIFY2(server.Start(error, ServerClock(), port), qPrintable(error));
    FRig->StartToDashboard(port);

    OpenGrading(false);
    QCOMPARE(Columns()->SeznamListBox()->Count(), 0);
    QVERIFY(!Columns()->SeznamListBox()->isVisible());
    QVERIFY(Columns()->PrazdnyLabel()->isVisible());
    QCOMPARE(Columns()->PrazdnyLabel()->text(), QStringLiteral("Žádné položky"));
    const int created = FRig->CreatedScreens.size();
    Key(Qt::Key_Return);
    ProcessPostedEvents();
    QCOMPARE(FRig->CreatedScreens.size(), created);

    FRig->Window()->Action(TActionKind::Back)->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(FRig->FrameAs<TRozcestnikFrame>() != nullptr, WaitMs);
    ProcessPostedEvents();
    OpenGrading(true);
    OpenRow(Columns()->SeznamListBox(), Columns()->SeznamListBox()->Count() - 1);
    QTRY_VERIFY_WITH_TIMEOUT(Sheet() != nullptr, WaitMs);
    ProcessPostedEvents();
    QCOMPARE(Sheet()->SeznamListBox()->Count(), 0);
    QVERIFY(!Sheet()->SeznamListBox()->isVisible());
    QVERIFY(Sheet()->PrazdnyLabel()->isVisible());
    QCOMPARE(Sheet()->PrazdnyLabel()->text(), QStringLiteral("Žádné položky"));
    QCOMPARE(Sheet()->PrazdnyLabel()->x(),
             (Sheet()->width() - Sheet()->PrazdnyLabel()->width()) / 2);
    QCOMPARE(FRig->Notifier.Messages(), QStringList());
    FRig->Screenshot(QStringLiteral("9.2-empty"));
}

QTEST_MAIN(TestPrubezna)
#include "TestGradeSheet.moc"
