/*
 * Checks the title bar that programTitleBar builds for each screen message, and that a main window
 * shows the bar a screen defined only in this test declares. init sets the clock to 10:00 on the
 * test day and fills the school, the school year and the user from catalogue responses, which
 * supply the names, year text and user name the rows expect. The table rows pass a message, an
 * optional context made by context(), and an entry-page flag, and compare title, subtitle, actions
 * and visibility. actionNames turns the returned action set into names so that a failing row shows
 * which actions differ. cleanup releases the objects in the reverse order of their creation and
 * resets the clock.
 */
#include "core/Clock.h"
#include "core/Settings.h"
#include "core/WindowMessages.h"
#include "data/DataModule.h"
#include "data/GradeSheetContext.h"
#include "data/LoginQueries.h"
#include "data/Navigation.h"
#include "data/NavigationContext.h"
#include "data/SchoolOptions.h"
#include "data/SchoolQueries.h"
#include "data/UserAccess.h"
#include "support/Catalogue.h"
#include "support/DemoFacts.h"
#include "support/ProgramTitles.h"
#include "ui/MainWindow.h"
#include "ui/Screen.h"
#include "ui/ScreenRegistry.h"
#include "ui/TitleBar.h"
#include "ui/WindowMessageEvent.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

// What each of the program's screens shows in the title bar, and a screen that a test alone
// defines, registered in one line, whose declaration the main window shows.
class TestTitleBar : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void table_data();
    void table();
    void anotherDayIsNamed_data();
    void anotherDayIsNamed();
    void columnSubTitleFromTheGradingContext();
    void screenOfItsOwnDeclaresItsBar();

private:
    // Lists the name of each set bit in index order, so each expected action list in the table
    // must follow that order, for example Back before Refresh. The names must stand in the same
    // order as the action kinds, but the static_assert checks only their count.
    QStringList actionNames(const TitleBarActions &actions) const;

    // Holds the settings file; the directory is removed when the test object is destroyed, so no
    // run leaves settings behind.
    QTemporaryDir m_directory;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<SchoolOptions> m_options;
    std::unique_ptr<UserAccess> m_userAccess;
    std::unique_ptr<DataModule> m_dataModule;
    std::unique_ptr<Navigation> m_navigation;
};

namespace {

// The day of every context; init puts the clock on this day, so the rows' dates are today unless a
// test moves them.
const QDate Day(2025, 3, 14);

// Class and group abbreviations, subject and date are fixed; only the message and the two keys
// vary. A key of 0 leaves that side unset, so the rows choose class or group wording through
// whichever key is nonzero.
std::unique_ptr<NavigationContext> context(int message, int classKey, int gradingGroupKey) {
    auto context = std::make_unique<NavigationContext>();
    // The rows carry the message as int, and the context stores it as quint32.
    context->setMessage(static_cast<quint32>(message));
    context->setClassKey(classKey);
    context->setClassAbbrev(QStringLiteral("6.A"));
    context->setGradingGroupKey(gradingGroupKey);
    context->setGradingGroupAbbrev(QStringLiteral("AJ1"));
    context->setSubjectAbbrev(QStringLiteral("M"));
    context->setSubjectName(QStringLiteral("Matematika"));
    context->setDate(Day);
    return context;
}

} // namespace

void TestTitleBar::init() {
    // The contexts' day is today.
    Clock::set(QDateTime(Day, QTime(10, 0)));
    // The settings file lives in the temporary directory, so the tests never read or write a
    // user's settings.
    m_settings = std::make_unique<Settings>(m_directory.filePath(QStringLiteral("vmtitle")));
    m_options = std::make_unique<SchoolOptions>();
    m_userAccess = std::make_unique<UserAccess>();
    m_dataModule = std::make_unique<DataModule>();
    m_navigation = std::make_unique<Navigation>();

    // Each response is taken from the server catalogue, its parameters are filled in, and
    // responseToData must accept it, or init fails before any row runs.
    const auto catalogue = serverCatalogue();
    auto school = responseOf(*catalogue, QStringLiteral("INFORMACE_SKOLA"));
    school->param(QStringLiteral("NAZEV")).setString(QStringLiteral("ZŠ Lipová"));
    school->param(QStringLiteral("ADRESA")).setString(QStringLiteral("Brno"));
    QVERIFY(m_options->schoolInfo()->responseToData(school.get()));
    auto year = responseOf(*catalogue, QStringLiteral("AKTUALNI_SEZONA"));
    year->param(QStringLiteral("SKOLNI_ROK")).setString(QStringLiteral("2024/2025"));
    year->param(QStringLiteral("POLOLETI")).setInt(2);
    // Year "2024/2025" and term 2 become the subtitle "Školní rok 2024/2025, 2. pololetí" that the
    // login and dashboard rows expect.
    QVERIFY(m_options->schoolYearQuery()->responseToData(year.get()));
    auto user = responseOf(*catalogue, QStringLiteral("INFORMACE_UZIVATEL"));
    user->param(QStringLiteral("ZKRATKA")).setString(QStringLiteral("NOV"));
    user->param(QStringLiteral("CELE_JMENO")).setString(QStringLiteral("Mgr. Jana Nováková"));
    UserInfoQuery uzivatel;
    QVERIFY(uzivatel.responseToData(user.get()));
    // The dashboard row's title, "Mgr. Jana Nováková", comes from this assigned user.
    QVERIFY(m_userAccess->assignUser(&uzivatel));
}

void TestTitleBar::cleanup() {
    m_navigation.reset();
    m_dataModule.reset();
    m_userAccess.reset();
    m_options.reset();
    m_settings.reset();
    // The clock is given an empty date-time after each test, so the fixed time does not carry over
    // to the next one.
    Clock::set(QDateTime());
}

QStringList TestTitleBar::actionNames(const TitleBarActions &actions) const {
    static const char *const names[] = {
        "Back",      "Edit",        "MultiChoice", "OK",      "Cancel",        "Settings",
        "Menu",      "AddColumn",   "Refresh",     "History", "AktivacniKlic", "Odhlasit",
        "OAplikaci", "PreviousDay", "Today",       "NextDay", "PickDay"};
    // A kind added to the enum without a name here fails the build instead of shifting every name
    // that follows it.
    static_assert(std::size(names) == ActionKindCount);
    QStringList result;
    for (int i = 0; i < ActionKindCount; ++i)
        if (actions.test(static_cast<std::size_t>(i)))
            result << QString::fromLatin1(names[i]);
    return result;
}

void TestTitleBar::table_data() {
    QTest::addColumn<int>("type");
    // withContext false passes a null context, as for the screens shown before login.
    QTest::addColumn<bool>("withContext");
    QTest::addColumn<int>("pkTrida");
    QTest::addColumn<int>("gradingGroupKey");
    // entry chooses the entry page over the absence page of a lesson screen; the two differ only
    // in their actions.
    QTest::addColumn<bool>("entry");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("subTitle");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<bool>("visible");

    // day and today hold the same text because the clock stands on Day; two names keep each row's
    // meaning readable.
    const QString day = shortDateText(Day);
    const QString today = shortDateText(Day);
    const QString year = QStringLiteral("Školní rok 2024/2025, 2. pololetí");
    const QString classDay = QStringLiteral("celá třída, ") + day;
    const QString groupDay = QStringLiteral("klas. skupina AJ1, ") + day;
    const QStringList backRefresh{"Back", "Refresh"};
    const QStringList dayActions{"Back", "Refresh", "PreviousDay", "Today", "NextDay", "PickDay"};
    const QStringList okCancel{"OK", "Cancel"};

    // Message 1024 yields empty content that is not visible, so the window hides the bar.
    QTest::newRow("none") << 1024 << false << 0 << 0 << false << QString() << QString()
                          << QStringList() << false;
    QTest::newRow("access point") << 1124 << false << 0 << 0 << false << "Velmora"
                                  << "Nastavení přístupového bodu" << QStringList() << true;
    QTest::newRow("connection") << 1125 << false << 0 << 0 << false << "Velmora"
                                << "Připojení k webové službě" << QStringList{"Settings"} << true;
    QTest::newRow("login") << 1126 << false << 0 << 0 << false << "ZŠ Lipová" << year
                           << QStringList{"Menu", "AktivacniKlic"} << true;
    // After a logout or a failure the stack is empty and the login screen shows its own bar.
    QTest::newRow("login after a logout") << 1127 << false << 0 << 0 << false << "ZŠ Lipová" << year
                                          << QStringList{"Menu", "AktivacniKlic"} << true;
    QTest::newRow("login after a failure") << 1128 << false << 0 << 0 << false << "ZŠ Lipová"
                                           << year << QStringList{"Menu", "AktivacniKlic"} << true;
    QTest::newRow("dashboard") << 1129 << true << 0 << 0 << false << "Mgr. Jana Nováková" << year
                               << QStringList{"Menu", "Odhlasit", "OAplikaci"} << true;
    QTest::newRow("day of class") << 1130 << true << 3 << 0 << false << "Třídní kniha 6.A"
                                  << classDay << dayActions << true;
    QTest::newRow("day of group") << 1130 << true << 0 << 4 << false << "Třídní kniha AJ1"
                                  << groupDay << dayActions << true;
    // With both keys set, 1130 names the class ("6.A"), while 1139 below names the group ("AJ1"):
    // each screen has its own preference.
    QTest::newRow("day, class first")
        << 1130 << true << 3 << 4 << false << "Třídní kniha 6.A" << classDay << dayActions << true;
    // With neither key set, the title still ends in a space and the subtitle is empty.
    QTest::newRow("day of nothing")
        << 1130 << true << 0 << 0 << false << "Třídní kniha " << QString() << dayActions << true;
    QTest::newRow("class columns") << 1131 << true << 3 << 0 << false << "Klasifikace třídy 6.A"
                                   << "M (Matematika)" << QStringList{"Back", "AddColumn"} << true;
    QTest::newRow("group columns") << 1132 << true << 0 << 4 << false << "Klasifikační skupina AJ1"
                                   << "M (Matematika)" << QStringList{"Back", "AddColumn"} << true;
    QTest::newRow("class grades") << 1133 << true << 3 << 0 << false << "Třída 6.A, M" << QString()
                                  << QStringList{"Back"} << true;
    QTest::newRow("group grades") << 1134 << true << 0 << 4 << false
                                  << "Klasifikační skupina AJ1, M" << QString()
                                  << QStringList{"Back"} << true;
    QTest::newRow("class grade editor")
        << 1135 << true << 3 << 0 << false << "Třída 6.A, M" << QString() << QStringList() << true;
    QTest::newRow("group grade editor")
        << 1136 << true << 0 << 4 << false << "Klasifikační skupina AJ1, M" << QString()
        << QStringList() << true;
    QTest::newRow("add class column") << 1137 << true << 3 << 0 << false << "Přidat sloupec"
                                      << "6.A, Matematika" << QStringList() << true;
    QTest::newRow("add group column") << 1138 << true << 0 << 4 << false << "Přidat sloupec"
                                      << "AJ1, Matematika" << QStringList() << true;
    QTest::newRow("lesson, group first")
        << 1139 << true << 3 << 4 << false << "Třídní kniha AJ1" << groupDay << backRefresh << true;
    QTest::newRow("lesson of class, entry page")
        << 1139 << true << 3 << 0 << true << "Třídní kniha 6.A" << classDay
        << QStringList{"Back", "Refresh", "History"} << true;
    // The same class lesson as under 1139, but under 1140 the entry page also offers Edit, and the
    // absence page offers MultiChoice.
    QTest::newRow("lesson now, entry page")
        << 1140 << true << 3 << 0 << true << "Třídní kniha 6.A" << classDay
        << QStringList{"Back", "Edit", "Refresh", "History"} << true;
    QTest::newRow("lesson now, absence page")
        << 1140 << true << 3 << 0 << false << "Třídní kniha 6.A" << classDay
        << QStringList{"Back", "MultiChoice", "Refresh"} << true;
    QTest::newRow("teacher's lesson, entry page")
        << 1142 << true << 0 << 4 << true << "Třídní kniha AJ1" << groupDay
        << QStringList{"Back", "Edit", "Refresh", "History"} << true;
    QTest::newRow("teacher's day")
        << 1141 << true << 0 << 0 << false << "Třídní kniha učitele" << today << dayActions << true;
    QTest::newRow("entry editor") << 1143 << true << 3 << 0 << false << "Třídní kniha 6.A"
                                  << classDay << okCancel << true;
    QTest::newRow("pupil absence")
        << 1147 << true << 0 << 4 << false << "Třídní kniha AJ1" << groupDay << okCancel << true;
    QTest::newRow("absence sheet")
        << 1151 << true << 3 << 4 << false << "Třídní kniha AJ1" << groupDay << okCancel << true;
    QTest::newRow("history") << 1153 << true << 3 << 4 << false << "Historie předmětu"
                             << "Matematika, AJ1" << QStringList{"Back"} << true;
    // This subtitle is fixed text and does not depend on the context's date.
    QTest::newRow("unwritten lessons")
        << 1155 << true << 0 << 0 << false << "Nezapsané hodiny"
        << "za posledních 14 dní" << QStringList{"Back", "Edit", "Refresh"} << true;
    // 1156 gives hidden, empty content even though a context is passed.
    QTest::newRow("past the blocks")
        << 1156 << true << 3 << 0 << false << QString() << QString() << QStringList() << false;
}

void TestTitleBar::table() {
    QFETCH(int, type);
    QFETCH(bool, withContext);
    QFETCH(int, pkTrida);
    QFETCH(int, gradingGroupKey);
    QFETCH(bool, entry);
    QFETCH(QString, title);
    QFETCH(QString, subTitle);
    QFETCH(QStringList, actions);
    QFETCH(bool, visible);

    // The scope of the local variable begins before its initializer, so a plain "context" here
    // would name the variable itself; "::" reaches the helper.
    const auto context = withContext ? ::context(type, pkTrida, gradingGroupKey) : nullptr;
    // entry has a default, which lets anotherDayIsNamed call with two arguments.
    const TitleBarContent content = programTitleBar(unsigned(type), context.get(), entry);
    QCOMPARE(content.title, title);
    QCOMPARE(content.subTitle, subTitle);
    QCOMPARE(actionNames(content.actions), actions);
    QCOMPARE(content.visible, visible);
}

void TestTitleBar::anotherDayIsNamed_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("pkTrida");
    QTest::addColumn<int>("gradingGroupKey");
    QTest::addColumn<QString>("subTitle");
    // A day other than today is named by its weekday before the date: Day minus one gives "čtvrtek
    // " followed by its short date.
    const QString thursday = QStringLiteral("čtvrtek ") + shortDateText(Day.addDays(-1));
    QTest::newRow("teacher's day") << 1141 << 0 << 0 << thursday;
    QTest::newRow("day of class") << 1130 << 3 << 0 << QStringLiteral("celá třída, ") + thursday;
    QTest::newRow("teacher's lesson")
        << 1142 << 0 << 4 << QStringLiteral("klas. skupina AJ1, ") + thursday;
    QTest::newRow("entry editor") << 1143 << 3 << 0 << QStringLiteral("celá třída, ") + thursday;
}

void TestTitleBar::anotherDayIsNamed() {
    QFETCH(int, type);
    QFETCH(int, pkTrida);
    QFETCH(int, gradingGroupKey);
    QFETCH(QString, subTitle);
    const auto context = ::context(type, pkTrida, gradingGroupKey);
    // Only the date moves, so any change in the subtitle comes from the date alone.
    context->setDate(Day.addDays(-1));
    QCOMPARE(programTitleBar(unsigned(type), context.get()).subTitle, subTitle);
}

void TestTitleBar::columnSubTitleFromTheGradingContext() {
    // The grade sheet and the grade editor name the column their context carries.
    GradeSheetContext grading;
    // The grading context copies the plain one, then its column record gets order 2, examination
    // "P", weight 3 and description "Písemka", which gives the subtitle "2, P(3) Písemka".
    const auto plain = ::context(WM_GRADING_CLASS, 3, 0);
    QVERIFY(grading.assign(plain.get()));
    grading.recSS()->m_order = 2;
    grading.recSS()->m_examination = QStringLiteral("P");
    grading.recSS()->m_weight = 3;
    grading.recSS()->m_description = QStringLiteral("Písemka");
    // The grade sheet and the grade editor are both given the grading context and must name the
    // same column.
    for (const unsigned type : {WM_GRADING_CLASS, WM_GRADE_EDIT_CLASS})
        QCOMPARE(programTitleBar(type, &grading).subTitle, QStringLiteral("2, P(3) Písemka"));
    // A context without a column has no subtitle.
    QCOMPARE(programTitleBar(WM_GRADING_CLASS, plain.get()).subTitle, QString());
}

namespace {

// A screen of a test's own: no file of the program knows it.
class NoticeScreen : public Screen {
public:
    explicit NoticeScreen(QWidget *owner) : Screen(owner) {}
    // Full-height placement is the only window property this screen sets.
    void setWindowProperty(QWidget *window) override { placeFullHeight(window); }
    // Returns one shown bar with just Back and Refresh, whatever the context.
    TitleBarContent titleBar(const NavigationContext *) const override {
        return TitleBarContent::shown(QStringLiteral("Oznámení"), QStringLiteral("Dnes"),
                                      {TitleBarAction::Back, TitleBarAction::Refresh});
    }
};

// A message none of the program's screens uses, so only the registration below can answer it.
constexpr unsigned NoticeMessage = 0x0490;

} // namespace

void TestTitleBar::screenOfItsOwnDeclaresItsBar() {
    ScreenRegistry registry;
    registry.registerScreen(NoticeMessage, &createScreen<NoticeScreen>);
    // The registry is moved into the window; from then on the window holds the test screen's
    // factory.
    MainWindow window(std::move(registry));
    auto context = ::context(NoticeMessage, 3, 0);
    // The context is on the navigation stack before the message is posted.
    QVERIFY(g_navigation->push(std::move(context)));
    postWindowMessage(&window, NoticeMessage);
    // The message is posted, not sent, so the screen exists only after the event loop runs; QTRY
    // waits for it.
    QTRY_VERIFY(dynamic_cast<NoticeScreen *>(window.activeScreen()) != nullptr);
    QCOMPARE(window.titleLabel()->text(), QStringLiteral("Oznámení"));
    QCOMPARE(window.subTitleLabel()->text(), QStringLiteral("Dnes"));
    // A shown bar keeps the activity panel visible.
    QVERIFY(!window.activityPanel()->isHidden());
    // Every action kind is checked, so the window must disable each action the screen does not
    // offer, not only enable Back and Refresh.
    for (int i = 0; i < ActionKindCount; ++i) {
        const auto kind = static_cast<TitleBarAction>(i);
        const bool offered = kind == TitleBarAction::Back || kind == TitleBarAction::Refresh;
        QCOMPARE(window.action(kind)->isEnabled(), offered);
    }
}

QTEST_MAIN(TestTitleBar)
#include "TestTitleBar.moc"
