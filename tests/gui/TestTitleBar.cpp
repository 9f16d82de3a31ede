#include "core/Clock.h"
#include "core/NavigationContext.h"
#include "core/Settings.h"
#include "data/LoginQueries.h"
#include "data/SchoolOptions.h"
#include "data/SchoolQueries.h"
#include "data/UserAccess.h"
#include "support/Catalogue.h"
#include "support/DemoFacts.h"
#include "ui/Screen.h"
#include "ui/ScreenRegistry.h"
#include "ui/TitleBar.h"

#include <QTemporaryDir>
#include <QtTest>

// A screen that says which page of the lesson record it shows.
class TPageFrame : public TBaseFrame {
public:
    TPageFrame(bool AZapis, bool AAbsence)
        : TBaseFrame(nullptr), FZapis(AZapis), FAbsence(AAbsence) {}
    bool IsTridniKnihaZaznamZapis() const override { return FZapis; }
    bool IsTridniKnihaZaznamAbsence() const override { return FAbsence; }

private:
    bool FZapis;
    bool FAbsence;
};

class TestTitleBar : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void table_data();
    void table();
    void anotherDayIsNamed_data();
    void anotherDayIsNamed();
    void columnTextOnlyWithAProvider();

private:
    QStringList ActionNames(const TActionSet &AActions) const;

    QTemporaryDir FDirectory;
    std::unique_ptr<TSettings> FSettings;
    std::unique_ptr<TOptions> FOptions;
    std::unique_ptr<TUserAccess> FUserAccess;
};

namespace {

const QDate Day(2025, 3, 14);

std::unique_ptr<TActivityRec> Context(int AMessage, int APKTrida, int APKKlasSkupina) {
    auto context = std::make_unique<TActivityRec>();
    context->SetMessage(static_cast<quint32>(AMessage));
    context->SetPKTrida(APKTrida);
    context->SetTridaZkratka(QStringLiteral("6.A"));
    context->SetPKKlasSkupina(APKKlasSkupina);
    context->SetKlasSkupinaZkratka(QStringLiteral("AJ1"));
    context->SetPredmetZkratka(QStringLiteral("M"));
    context->SetPredmetNazev(QStringLiteral("Matematika"));
    context->SetDatum(Day);
    return context;
}

} // namespace

void TestTitleBar::init() {
    // The contexts' day is today.
    TClock::Set(QDateTime(Day, QTime(10, 0)));
    FSettings = std::make_unique<TSettings>(FDirectory.filePath(QStringLiteral("vmtitle")));
    FOptions = std::make_unique<TOptions>();
    FUserAccess = std::make_unique<TUserAccess>();

    const auto catalogue = ServerCatalogue();
    auto school = ResponseOf(*catalogue, QStringLiteral("INFORMACE_SKOLA"));
    school->GetParam(QStringLiteral("NAZEV")).SetString(QStringLiteral("ZŠ Lipová"));
    school->GetParam(QStringLiteral("ADRESA")).SetString(QStringLiteral("Brno"));
    QVERIFY(FOptions->UdajeSkola()->ResponseToData(school.get()));
    auto year = ResponseOf(*catalogue, QStringLiteral("AKTUALNI_SEZONA"));
    year->GetParam(QStringLiteral("SKOLNI_ROK")).SetString(QStringLiteral("2024/2025"));
    year->GetParam(QStringLiteral("POLOLETI")).SetInt(2);
    QVERIFY(FOptions->SkolniRokRec()->ResponseToData(year.get()));
    auto user = ResponseOf(*catalogue, QStringLiteral("INFORMACE_UZIVATEL"));
    user->GetParam(QStringLiteral("ZKRATKA")).SetString(QStringLiteral("NOV"));
    user->GetParam(QStringLiteral("CELE_JMENO")).SetString(QStringLiteral("Mgr. Jana Nováková"));
    TUzivatelRec uzivatel;
    QVERIFY(uzivatel.ResponseToData(user.get()));
    QVERIFY(FUserAccess->AssignUzivatelRec(&uzivatel));
}

void TestTitleBar::cleanup() {
    FUserAccess.reset();
    FOptions.reset();
    FSettings.reset();
    TClock::Set(QDateTime());
}

QStringList TestTitleBar::ActionNames(const TActionSet &AActions) const {
    static const char *const names[] = {"Back",     "Edit",     "MultiChoise",   "OK",
                                        "Cancel",   "Settings", "Menu",          "AddColumn",
                                        "Refresh",  "History",  "AktivacniKlic", "Odhlasit",
                                        "OAplikaci"};
    QStringList result;
    for (int i = 0; i < ActionKindCount; ++i)
        if (AActions.test(static_cast<std::size_t>(i)))
            result << QString::fromLatin1(names[i]);
    return result;
}

void TestTitleBar::table_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("withContext");
    QTest::addColumn<int>("pkTrida");
    QTest::addColumn<int>("pkKlasSkupina");
    QTest::addColumn<bool>("zapis");
    QTest::addColumn<bool>("absence");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("subTitle");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<bool>("visible");

    const QString day = ShortDateText(Day);
    const QString today = ShortDateText(Day);
    const QString year = QStringLiteral("Školní rok 2024/2025, 2. pololetí");
    const QString classDay = QStringLiteral("celá třída, ") + day;
    const QString groupDay = QStringLiteral("klas. skupina AJ1, ") + day;
    const QStringList backRefresh{"Back", "Refresh"};
    const QStringList okCancel{"OK", "Cancel"};

    QTest::newRow("none") << 1024 << false << 0 << 0 << false << false << QString() << QString()
                          << QStringList() << false;
    QTest::newRow("access point") << 1124 << false << 0 << 0 << false << false << "Velmora"
                                  << "Nastavení přístupového bodu" << QStringList() << true;
    QTest::newRow("connection") << 1125 << false << 0 << 0 << false << false << "Velmora"
                                << "Připojení k webové službě" << QStringList{"Settings"} << true;
    QTest::newRow("login") << 1126 << false << 0 << 0 << false << false << "ZŠ Lipová" << year
                           << QStringList{"Menu", "AktivacniKlic"} << true;
    QTest::newRow("logged out") << 1127 << false << 0 << 0 << false << false << QString()
                                << QString() << QStringList() << false;
    QTest::newRow("login failure") << 1128 << false << 0 << 0 << false << false << QString()
                                   << QString() << QStringList() << false;
    QTest::newRow("dashboard") << 1129 << true << 0 << 0 << false << false << "Mgr. Jana Nováková"
                               << year << QStringList{"Menu", "Odhlasit", "OAplikaci"} << true;
    QTest::newRow("day of class") << 1130 << true << 3 << 0 << false << false << "Třídní kniha 6.A"
                                  << classDay << backRefresh << true;
    QTest::newRow("day of group") << 1130 << true << 0 << 4 << false << false << "Třídní kniha AJ1"
                                  << groupDay << backRefresh << true;
    QTest::newRow("day, class first") << 1130 << true << 3 << 4 << false << false
                                      << "Třídní kniha 6.A" << classDay << backRefresh << true;
    QTest::newRow("day of nothing") << 1130 << true << 0 << 0 << false << false << "Třídní kniha "
                                    << QString() << backRefresh << true;
    QTest::newRow("class columns")
        << 1131 << true << 3 << 0 << false << false << "Klasifikace třídy 6.A"
        << "M (Matematika)" << QStringList{"Back", "AddColumn"} << true;
    QTest::newRow("group columns")
        << 1132 << true << 0 << 4 << false << false << "Klasifikační skupina AJ1"
        << "M (Matematika)" << QStringList{"Back", "AddColumn"} << true;
    QTest::newRow("class grades") << 1133 << true << 3 << 0 << false << false << "Třída 6.A, M"
                                  << QString() << QStringList{"Back"} << true;
    QTest::newRow("group grades") << 1134 << true << 0 << 4 << false << false
                                  << "Klasifikační skupina AJ1, M" << QString()
                                  << QStringList{"Back"} << true;
    QTest::newRow("class grade editor") << 1135 << true << 3 << 0 << false << false
                                        << "Třída 6.A, M" << QString() << QStringList() << true;
    QTest::newRow("group grade editor")
        << 1136 << true << 0 << 4 << false << false << "Klasifikační skupina AJ1, M" << QString()
        << QStringList() << true;
    QTest::newRow("add class column")
        << 1137 << true << 3 << 0 << false << false << "Přidat sloupec"
        << "6.A, Matematika" << QStringList() << true;
    QTest::newRow("add group column")
        << 1138 << true << 0 << 4 << false << false << "Přidat sloupec"
        << "AJ1, Matematika" << QStringList() << true;
    QTest::newRow("lesson, group first") << 1139 << true << 3 << 4 << false << false
                                         << "Třídní kniha AJ1" << groupDay << backRefresh << true;
    QTest::newRow("lesson of class, entry page")
        << 1139 << true << 3 << 0 << true << false << "Třídní kniha 6.A" << classDay
        << QStringList{"Back", "Refresh", "History"} << true;
    QTest::newRow("lesson now, entry page")
        << 1140 << true << 3 << 0 << true << false << "Třídní kniha 6.A" << classDay
        << QStringList{"Back", "Edit", "Refresh", "History"} << true;
    QTest::newRow("lesson now, absence page")
        << 1140 << true << 3 << 0 << false << true << "Třídní kniha 6.A" << classDay
        << QStringList{"Back", "MultiChoise", "Refresh"} << true;
    QTest::newRow("teacher's lesson, entry page")
        << 1142 << true << 0 << 4 << true << false << "Třídní kniha AJ1" << groupDay
        << QStringList{"Back", "Edit", "Refresh", "History"} << true;
    QTest::newRow("teacher's day") << 1141 << true << 0 << 0 << false << false
                                   << "Třídní kniha učitele" << today << backRefresh << true;
    QTest::newRow("entry editor") << 1143 << true << 3 << 0 << false << false << "Třídní kniha 6.A"
                                  << classDay << okCancel << true;
    QTest::newRow("pupil absence") << 1147 << true << 0 << 4 << false << false << "Třídní kniha AJ1"
                                   << groupDay << okCancel << true;
    QTest::newRow("absence sheet") << 1151 << true << 3 << 4 << false << false << "Třídní kniha AJ1"
                                   << groupDay << okCancel << true;
    QTest::newRow("history") << 1153 << true << 3 << 4 << false << false << "Historie předmětu"
                             << "Matematika, AJ1" << QStringList{"Back"} << true;
    QTest::newRow("past the blocks") << 1155 << true << 3 << 0 << false << false << QString()
                                     << QString() << QStringList() << false;
}

void TestTitleBar::table() {
    QFETCH(int, type);
    QFETCH(bool, withContext);
    QFETCH(int, pkTrida);
    QFETCH(int, pkKlasSkupina);
    QFETCH(bool, zapis);
    QFETCH(bool, absence);
    QFETCH(QString, title);
    QFETCH(QString, subTitle);
    QFETCH(QStringList, actions);
    QFETCH(bool, visible);

    const auto context = withContext ? Context(type, pkTrida, pkKlasSkupina) : nullptr;
    TPageFrame frame(zapis, absence);
    const TScreenRegistry registry;
    const TTitleBarContent content = GetTitleBarContent(type, context.get(), &frame, registry);
    QCOMPARE(content.Title, title);
    QCOMPARE(content.SubTitle, subTitle);
    QCOMPARE(ActionNames(content.Actions), actions);
    QCOMPARE(content.Visible, visible);
}

void TestTitleBar::anotherDayIsNamed_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("pkTrida");
    QTest::addColumn<int>("pkKlasSkupina");
    QTest::addColumn<QString>("subTitle");
    const QString thursday = QStringLiteral("čtvrtek ") + ShortDateText(Day.addDays(-1));
    QTest::newRow("teacher's day") << 1141 << 0 << 0 << thursday;
    QTest::newRow("day of class") << 1130 << 3 << 0 << QStringLiteral("celá třída, ") + thursday;
    QTest::newRow("teacher's lesson")
        << 1142 << 0 << 4 << QStringLiteral("klas. skupina AJ1, ") + thursday;
    QTest::newRow("entry editor") << 1143 << 3 << 0 << QStringLiteral("celá třída, ") + thursday;
}

void TestTitleBar::anotherDayIsNamed() {
    QFETCH(int, type);
    QFETCH(int, pkTrida);
    QFETCH(int, pkKlasSkupina);
    QFETCH(QString, subTitle);
    const auto context = Context(type, pkTrida, pkKlasSkupina);
    context->SetDatum(Day.addDays(-1));
    const TScreenRegistry registry;
    QCOMPARE(GetTitleBarContent(type, context.get(), nullptr, registry).SubTitle, subTitle);
}

void TestTitleBar::columnTextOnlyWithAProvider() {
    TScreenRegistry registry;
    const auto context = Context(1133, 3, 0);
    registry.SetColumnText([](const TActivityRec *AContext) {
        return AContext->PKTrida() == 3
                   ? QStringList{QStringLiteral("2."), QStringLiteral("Písemka")}
                   : QStringList();
    });
    QCOMPARE(GetTitleBarContent(1133, context.get(), nullptr, registry).SubTitle,
             QStringLiteral("2., Písemka"));
    QCOMPARE(GetTitleBarContent(1136, context.get(), nullptr, registry).SubTitle,
             QStringLiteral("2., Písemka"));
    const auto other = Context(1133, 7, 0);
    QCOMPARE(GetTitleBarContent(1133, other.get(), nullptr, registry).SubTitle, QString());
}

QTEST_MAIN(TestTitleBar)
#include "TestTitleBar.moc"
