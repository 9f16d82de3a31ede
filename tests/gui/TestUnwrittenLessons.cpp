#include "support/ClientRig.h"
#include "support/StoreAccess.h"
#include "support/TarveldProcess.h"
#include "support/TypeText.h"
#include "support/Wait.h"

#include "core/WindowMessages.h"
#include "data/ClassBookItems.h"
#include "data/LessonRecordContext.h"
#include "data/Navigation.h"
#include "data/UnwrittenLessons.h"
#include "screens/Dashboard.h"
#include "screens/LessonEntryEditor.h"
#include "screens/LessonRecord.h"
#include "screens/UnwrittenLessonList.h"
#include "ui/MainWindow.h"
#include "ui/OwnerDrawnList.h"
#include "ui/ServerCallWait.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

// The reminder of the demo teacher's lessons without a topic against tarveld on the demo day:
// the dashboard's tile counts what the store holds, the list orders the lessons and opens
// them, a saved topic takes a lesson off, and the dashboard's own tiles never wait for the
// reminder's run.
class TestUnwrittenLessons : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void tileCountsTheStoresUnwrittenLessons();
    void noTileWhenEverythingIsWritten();
    void listShowsTheLessonsNewestFirst();
    void enterAndF2OpenTheLesson_data();
    void enterAndF2OpenTheLesson();
    void savedTopicTakesTheLessonOff();
    void slowRunComesAfterTheDashboard_data();
    void slowRunComesAfterTheDashboard();

private:
    // The store's answer: the demo teacher's lessons of the window without a topic, newest
    // first, on school days, not cancelled, and of today only those begun by the tests' now.
    QList<int> expectedLessons(const QString &databasePath) const;
    Dashboard *dashboard() const { return m_rig->screenAs<Dashboard>(); }
    UnwrittenLessonList *list() const { return m_rig->screenAs<UnwrittenLessonList>(); }
    int unwrittenTile() const;
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void openList();

    TarveldProcess m_server;
    std::unique_ptr<ClientRig> m_rig;
};

namespace {

constexpr int WaitMs = 60000;

const QString TeacherKey =
    QStringLiteral("(SELECT pk_ucitel FROM uzivatel WHERE znacka = 'novakova')");

// A lesson of the demo teacher on date, with or without a topic.
QString lessonOn(const QString &date, bool written) {
    return QStringLiteral("(SELECT pk FROM tridni_kniha WHERE pk_ucitel = %1 AND datum = '%2' "
                          "AND tema IS %3 NULL ORDER BY pk LIMIT 1)")
        .arg(TeacherKey, date, written ? QStringLiteral("NOT") : QString());
}

} // namespace

void TestUnwrittenLessons::initTestCase() {
    QString error;
    QVERIFY2(m_server.start(error), qPrintable(error));
    const quint16 port = m_server.port();
    m_server.stop();
    // What the count must pass over, whatever chance gave the demo: a weekend lesson, a
    // cancelled one, and one the day before the window's first.
    QVERIFY2(
        changeStore(m_server.databasePath(),
                    {QStringLiteral("UPDATE tridni_kniha SET tema = NULL, poradi = NULL WHERE "
                                    "pk = ") +
                         lessonOn(QStringLiteral("2026-03-07"), true),
                     QStringLiteral("UPDATE tridni_kniha SET tema = NULL, poradi = NULL, vyuka = "
                                    "3 WHERE pk = ") +
                         lessonOn(QStringLiteral("2026-03-05"), true),
                     QStringLiteral("UPDATE tridni_kniha SET tema = NULL, poradi = NULL WHERE "
                                    "pk = ") +
                         lessonOn(QStringLiteral("2026-02-24"), true)},
                    error),
        qPrintable(error));
    QVERIFY2(m_server.start(error, {}, port), qPrintable(error));
}

void TestUnwrittenLessons::cleanup() {
    m_rig.reset();
}

QList<int> TestUnwrittenLessons::expectedLessons(const QString &databasePath) const {
    const QDate today = demoNow().date();
    const QDate first = today.addDays(-(UnwrittenLessons::DayCount - 1));
    const QList<QVariantList> rows = queryStore(
        databasePath,
        QStringLiteral("SELECT t.pk, t.datum, h.zacatek_hod * 60 + h.zacatek_min, t.vyuka, "
                       "COALESCE(t.tema, '') FROM tridni_kniha t JOIN vyuc_hodina h ON h.pk = "
                       "t.pk_hodina WHERE t.pk_ucitel = ") +
            TeacherKey +
            QStringLiteral(" AND t.datum BETWEEN ? AND ? ORDER BY t.datum DESC, "
                           "h.zacatek_hod * 60 + h.zacatek_min DESC"),
        {first.toString(Qt::ISODate), today.toString(Qt::ISODate)});
    const int now = demoNow().time().hour() * 60 + demoNow().time().minute();
    QList<int> lessons;
    for (const QVariantList &row : rows) {
        const QDate date = QDate::fromString(row[1].toString(), Qt::ISODate);
        const bool unwritten = row[4].toString().isEmpty() && row[3].toInt() != 3;
        if (unwritten && date.dayOfWeek() <= 5 && (date < today || row[2].toInt() <= now))
            lessons << row[0].toInt();
    }
    return lessons;
}

int TestUnwrittenLessons::unwrittenTile() const {
    const auto &tiles = dashboard()->objectList();
    for (int i = 0; i < tiles.count(); ++i)
        if (tiles[i]->m_type == Dashboard::TypeUnwrittenLessons)
            return i;
    return -1;
}

void TestUnwrittenLessons::key(int key, Qt::KeyboardModifiers modifiers) {
    QWidget *target = QApplication::focusWidget();
    QTest::keyClick(target != nullptr ? target : m_rig->window(), static_cast<Qt::Key>(key),
                    modifiers);
}

void TestUnwrittenLessons::openList() {
    QVERIFY(unwrittenTile() >= 0);
    // The tile is the last one.
    key(Qt::Key_End);
    QCOMPARE(dashboard()->itemIndex(), unwrittenTile());
    key(Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(list() != nullptr, WaitMs);
    processPostedEvents();
}

void TestUnwrittenLessons::tileCountsTheStoresUnwrittenLessons() {
    // The fixture holds what must not count: lessons without a topic on the weekend, cancelled,
    // before the window and later today.
    const int all = queryStore(m_server.databasePath(),
                               QStringLiteral("SELECT COUNT(*) FROM tridni_kniha WHERE pk_ucitel "
                                              "= ") +
                                   TeacherKey +
                                   QStringLiteral(" AND tema IS NULL AND datum BETWEEN "
                                                  "'2026-02-24' AND '2026-03-10'"))
                        .value(0)
                        .value(0)
                        .toInt();
    const QList<int> expected = expectedLessons(m_server.databasePath());
    // Five and more, told as "hodin".
    QVERIFY(expected.size() >= 5);
    QVERIFY(all >= expected.size() + 4);

    const qsizetype logBefore = m_server.log().size();
    m_rig = std::make_unique<ClientRig>();
    m_rig->startToDashboard(m_server.port());
    // One request for each school day of the fourteen, all on one connection.
    const auto peers = [&] {
        QStringList found;
        for (const QString &line : m_server.log().mid(logBefore).split(u'\n'))
            if (line.contains(QStringLiteral(" DNES_VYUCUJI ")))
                found << line.section(u' ', 1, 1);
        return found;
    };
    QTRY_COMPARE_WITH_TIMEOUT(peers().size(), 10, WaitMs);
    QCOMPARE(peers().count(peers().first()), 10);
    const int tile = unwrittenTile();
    QCOMPARE(tile, dashboard()->objectList().count() - 1);
    QCOMPARE(dashboard()->tileLines(tile),
             (QStringList{QStringLiteral("Nezapsané hodiny"),
                          QStringLiteral("%1 hodin bez tématu").arg(expected.size()),
                          QStringLiteral("za posledních 14 dní")}));
    QVERIFY(dashboard()->objectList()[tile]->m_panel->isVisible());
    QCOMPARE(m_rig->notifier.messages(), QStringList());
    // End reaches it like any other tile, and scrolls it into view.
    key(Qt::Key_End);
    QCOMPARE(dashboard()->itemIndex(), tile);
    m_rig->screenshot(QStringLiteral("9-dashboard-unwritten"));
}

void TestUnwrittenLessons::noTileWhenEverythingIsWritten() {
    TarveldProcess server;
    QString error;
    QVERIFY2(server.start(error), qPrintable(error));
    const quint16 port = server.port();
    server.stop();
    QVERIFY2(changeStore(server.databasePath(),
                         {QStringLiteral("UPDATE tridni_kniha SET tema = 'Opakování' WHERE "
                                         "pk_ucitel = ") +
                          TeacherKey + QStringLiteral(" AND datum < '2026-03-10'")},
                         error),
             qPrintable(error));
    QVERIFY2(server.start(error, {}, port), qPrintable(error));
    // Today's lessons are still unwritten, but none has begun before the first.
    m_rig = std::make_unique<ClientRig>(QDateTime(demoNow().date(), QTime(7, 0)));
    m_rig->startToDashboard(port);
    QVERIFY(dashboard()->objectList().count() > 1);
    QCOMPARE(unwrittenTile(), -1);
    QCOMPARE(m_rig->notifier.messages(), QStringList());
}

void TestUnwrittenLessons::listShowsTheLessonsNewestFirst() {
    const QList<int> expected = expectedLessons(m_server.databasePath());
    m_rig = std::make_unique<ClientRig>();
    m_rig->startToDashboard(m_server.port());
    openList();
    OwnerDrawnList *box = list()->listBox();
    QList<int> shown;
    for (int i = 0; i < box->count(); ++i)
        shown << box->itemObject<TodayLesson>(i)->m_classBookKey;
    QCOMPARE(shown, expected);
    QCOMPARE(box->itemIndex(), 0);
    QCOMPARE(QApplication::focusWidget(), box);
    // The first is the lesson taught now (10:00 - 10:45 today, a Tuesday); the screen reader
    // hears subject, day, class or group, slot and the missing topic, as the row paints them.
    const QString first = list()->rowText(0);
    for (const QString &shown : {QStringLiteral("úterý "), QStringLiteral("10:00 - 10:45"),
                                 QStringLiteral("Téma dosud nebylo zapsáno")})
        QVERIFY2(first.contains(shown), qPrintable(first));
    QCOMPARE(box->model()->data(box->model()->index(0, 0), Qt::AccessibleTextRole).toString(),
             first);
    m_rig->screenshot(QStringLiteral("9-unwritten-list"));
}

void TestUnwrittenLessons::enterAndF2OpenTheLesson_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<unsigned>("message");
    QTest::newRow("Enter: the lesson's record")
        << int(Qt::Key_Return) << unsigned(WM_RECORD_TEACHER);
    QTest::newRow("F2: its entry editor") << int(Qt::Key_F2) << unsigned(WM_ENTRY_TEACHER);
}

void TestUnwrittenLessons::enterAndF2OpenTheLesson() {
    QFETCH(int, key);
    QFETCH(unsigned, message);
    m_rig = std::make_unique<ClientRig>();
    m_rig->startToDashboard(m_server.port());
    openList();
    // A lesson of an earlier day: the last one.
    this->key(Qt::Key_End);
    const int index = list()->listBox()->itemIndex();
    const TodayLesson lesson = *list()->listBox()->itemObject<TodayLesson>(index);
    QVERIFY(lesson.m_date < demoNow().date());
    this->key(key);
    QTRY_COMPARE_WITH_TIMEOUT(m_rig->createdScreens.last(), message, WaitMs);
    processPostedEvents();
    const auto *context = dynamic_cast<const LessonRecordContext *>(g_navigation->current());
    QVERIFY(context != nullptr);
    QCOMPARE(context->message(), quint32(message));
    QCOMPARE(context->classBookKey(), lesson.m_classBookKey);
    QCOMPARE(context->date(), lesson.m_date);
    QCOMPARE(context->lessonKey(), lesson.m_lessonKey);
    QCOMPARE(context->classKey(), lesson.m_classKey);
    QCOMPARE(context->subjectKey(), lesson.m_subjectKey);
    if (message == WM_RECORD_TEACHER)
        QVERIFY(m_rig->screenAs<LessonRecord>() != nullptr);
    else
        QVERIFY(m_rig->screenAs<LessonEntryEditor>() != nullptr);
    QCOMPARE(m_rig->notifier.messages(), QStringList());

    // Back (Storno from the editor) on the list the same lesson is selected.
    this->key(Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(list() != nullptr, WaitMs);
    processPostedEvents();
    QCOMPARE(list()->listBox()->itemIndex(), index);
}

void TestUnwrittenLessons::savedTopicTakesTheLessonOff() {
    const QList<int> before = expectedLessons(m_server.databasePath());
    m_rig = std::make_unique<ClientRig>();
    m_rig->startToDashboard(m_server.port());
    openList();
    key(Qt::Key_Down);
    const int saved = list()->listBox()->itemObject<TodayLesson>(1)->m_classBookKey;
    key(Qt::Key_F2);
    QTRY_VERIFY_WITH_TIMEOUT(m_rig->screenAs<LessonEntryEditor>() != nullptr, WaitMs);
    processPostedEvents();
    typeText(m_rig->screenAs<LessonEntryEditor>()->topicEdit(), QStringLiteral("Doplněné téma"));
    key(Qt::Key_Return, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(list() != nullptr, WaitMs);
    processPostedEvents();
    QCOMPARE(m_rig->notifier.messages(), QStringList());

    // The list has lost the lesson, and its follower takes its place.
    QList<int> after = before;
    after.removeOne(saved);
    QCOMPARE(expectedLessons(m_server.databasePath()), after);
    QList<int> shown;
    for (int i = 0; i < list()->listBox()->count(); ++i)
        shown << list()->listBox()->itemObject<TodayLesson>(i)->m_classBookKey;
    QCOMPARE(shown, after);
    QCOMPARE(list()->listBox()->itemIndex(), 1);

    // So has the dashboard's count, which selects its tile again.
    m_rig->window()->action(TitleBarAction::Back)->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(dashboard() != nullptr, WaitMs);
    processPostedEvents();
    const int tile = unwrittenTile();
    QVERIFY(tile >= 0);
    QCOMPARE(dashboard()->tileLines(tile).value(1),
             QStringLiteral("%1 hodin bez tématu").arg(after.size()));
    QCOMPARE(dashboard()->itemIndex(), tile);
}

void TestUnwrittenLessons::slowRunComesAfterTheDashboard_data() {
    QTest::addColumn<bool>("cancel");
    QTest::newRow("waited for") << false;
    QTest::newRow("cancelled") << true;
}

// Every DNES_VYUCUJI answered late: while the reminder's run waits (its notice shows), the
// dashboard already shows its own tiles. The tile comes when the run ends; a run that fails
// (here cancelled by the teacher) leaves no tile and no box.
void TestUnwrittenLessons::slowRunComesAfterTheDashboard() {
    QFETCH(bool, cancel);
    TarveldProcess server;
    QString error;
    QVERIFY2(server.start(error, {QStringLiteral("--slow"), QStringLiteral("DNES_VYUCUJI:400")}),
             qPrintable(error));
    m_rig = std::make_unique<ClientRig>();
    int tilesDuringRun = -1;
    bool shownDuringRun = false;
    bool reminderDuringRun = true;
    QTimer probe;
    probe.setInterval(10);
    connect(&probe, &QTimer::timeout, this, [&] {
        const Dashboard *shownDashboard = dashboard();
        const auto *notice = m_rig->window()->findChild<ServerCallNotice *>();
        // Only the reminder's run waits once the dashboard's tiles are built.
        if (shownDashboard == nullptr || shownDashboard->objectList().isEmpty() ||
            notice == nullptr || !notice->isVisible() || tilesDuringRun >= 0)
            return;
        tilesDuringRun = shownDashboard->objectList().count();
        shownDuringRun =
            shownDashboard->isVisible() && shownDashboard->objectList()[0]->m_panel->isVisible();
        reminderDuringRun = unwrittenTile() >= 0;
        if (cancel)
            notice->cancelButton()->click();
    });
    probe.start();
    m_rig->startToDashboard(server.port());
    probe.stop();

    QVERIFY(tilesDuringRun > 0);
    QVERIFY(shownDuringRun);
    QVERIFY(!reminderDuringRun);
    QCOMPARE(dashboard()->objectList().count(), tilesDuringRun + (cancel ? 0 : 1));
    QCOMPARE(unwrittenTile() >= 0, !cancel);
    QCOMPARE(m_rig->notifier.messages(), QStringList());
    QCOMPARE(g_navigation->current()->message(), quint32(WM_DASHBOARD));
}

QTEST_MAIN(TestUnwrittenLessons)
#include "TestUnwrittenLessons.moc"
