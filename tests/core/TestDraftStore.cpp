/*
 * Tests DraftStore with the Clock fixed at m_now. Each test gets its own drafts file in a folder
 * that does not exist yet. The store is always const here, so keep and remove must work on a const
 * object, and a second store over the same file stands in for a restart.
 */
#include "core/Clock.h"
#include "core/DraftStore.h"
#include "support/RecordingNotifier.h"

#include <QtTest>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QTemporaryDir>

// The drafts file of one user: drafts kept, found and removed by key, written privately and
// whole, dropped after two weeks, and a damaged file set aside with one report.
class TestDraftStore : public QObject {
    Q_OBJECT

    QTemporaryDir m_temp;
    QString m_fileName;
    // The fixed time every test starts at; tests move the Clock from it to age drafts.
    const QDateTime m_now{QDate(2026, 3, 10), QTime(10, 5)};

    // The folder must already exist; callers create it with mkpath first.
    void writeAll(const QByteArray &data) const {
        QFile file(m_fileName);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(data);
    }

private slots:
    // The file name holds the test function and data tag, so no row sees another row's file.
    void init() {
        // In a folder the store has to make.
        m_fileName = m_temp.filePath(QString::fromLatin1(QTest::currentTestFunction()) +
                                     QString::fromLatin1(QTest::currentDataTag()) +
                                     QStringLiteral("/drafts.json"));
        Clock::set(m_now);
    }
    // Sets an invalid QDateTime back after each test.
    void cleanup() { Clock::set(QDateTime()); }

    void keptDraftsAreFoundByKeyAndRemoved() {
        RecordingNotifier notifier;
        const DraftStore store(m_fileName);
        QVERIFY(!store.find(QStringLiteral("zapis/1")));
        const QJsonObject first{{QStringLiteral("tema"), QStringLiteral("Vyjmenovaná slova")}};
        const QJsonObject second{{QStringLiteral("zaci"), QJsonArray{3, 5}}};
        store.keep(QStringLiteral("zapis/1"), first);
        // The second draft is saved one minute later than the first.
        Clock::set(m_now.addSecs(60));
        store.keep(QStringLiteral("absence/2/2026-03-10/3"), second);

        // Another store over the same file, as after a restart.
        const DraftStore again(m_fileName);
        const std::optional<Draft> found = again.find(QStringLiteral("zapis/1"));
        QVERIFY(found);
        QCOMPARE(found->values, first);
        // The first draft was kept at m_now, so its saved time must lie within 5 seconds of it.
        QVERIFY(qAbs(found->saved.secsTo(m_now)) < 5);
        QCOMPARE(again.find(QStringLiteral("absence/2/2026-03-10/3"))->values, second);
        QVERIFY(!again.find(QStringLiteral("zapis/2")));
        // Keys must match whole; the prefix zapis finds nothing.
        QVERIFY(!again.find(QStringLiteral("zapis")));

        // Keeping again replaces the values.
        const QJsonObject changed{{QStringLiteral("tema"), QStringLiteral("Shoda podmětu")}};
        again.keep(QStringLiteral("zapis/1"), changed);
        // The first store sees the keep made through the second one.
        QCOMPARE(store.find(QStringLiteral("zapis/1"))->values, changed);

        store.remove(QStringLiteral("zapis/1"));
        QVERIFY(!store.find(QStringLiteral("zapis/1")));
        QCOMPARE(store.find(QStringLiteral("absence/2/2026-03-10/3"))->values, second);
        store.remove(QStringLiteral("absence/2/2026-03-10/3"));
        // Removing the last draft deletes the file itself.
        QVERIFY(!QFileInfo::exists(m_fileName));
        QCOMPARE(notifier.messages(), QStringList());
    }

    void fileIsReadableByItsOwnerOnly() {
        const DraftStore store(m_fileName);
        store.keep(QStringLiteral("zapis/1"), QJsonObject{{QStringLiteral("a"), 1}});
        // Once the User bits are masked off, exactly owner read and write must remain.
        QCOMPARE(QFileInfo(m_fileName).permissions() &
                     ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // Nothing but the file itself is left behind by the write.
        QCOMPARE(QDir(QFileInfo(m_fileName).path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("drafts.json")});
    }

    void draftsLastTwoWeeks_data() {
        QTest::addColumn<qint64>("ageSeconds");
        QTest::addColumn<bool>("kept");
        QTest::newRow("an hour") << qint64(3600) << true;
        // 14 days is 1,209,600 seconds; these rows sit one minute on either side of it.
        QTest::newRow("a minute short of 14 days") << qint64(14 * 86400 - 60) << true;
        QTest::newRow("a minute past 14 days") << qint64(14 * 86400 + 60) << false;
        QTest::newRow("a month") << qint64(31 * 86400) << false;
    }
    void draftsLastTwoWeeks() {
        QFETCH(qint64, ageSeconds);
        QFETCH(bool, kept);
        const DraftStore store(m_fileName);
        store.keep(QStringLiteral("old"), QJsonObject{{QStringLiteral("a"), 1}});
        Clock::set(m_now.addSecs(ageSeconds));
        // The later keep must drop the old draft if it is past two weeks.
        store.keep(QStringLiteral("new"), QJsonObject{{QStringLiteral("b"), 2}});
        QCOMPARE(bool(store.find(QStringLiteral("old"))), kept);
        QVERIFY(store.find(QStringLiteral("new")));
        // A write leaves the old one out of the file as well.
        store.remove(QStringLiteral("new"));
        // Once new is removed, the file remains only if old survived the earlier write.
        QCOMPARE(QFileInfo::exists(m_fileName), kept);
    }

    void damagedFileIsSetAsideAndReportedOnce_data() {
        QTest::addColumn<QByteArray>("content");
        // Each row is damaged differently: cut-off JSON, binary bytes, an array, format 7, a
        // drafts value that is not an object, and an empty file.
        QTest::newRow("not JSON") << QByteArray("{\"format\": 1, \"drafts\": {\"zapis/1\":");
        QTest::newRow("binary") << QByteArray("\x00\xff\xfe garbage", 12);
        QTest::newRow("an array") << QByteArray("[1, 2]");
        QTest::newRow("unknown format") << QByteArray("{\"format\": 7, \"drafts\": {}}");
        QTest::newRow("drafts not an object") << QByteArray("{\"format\": 1, \"drafts\": 3}");
        QTest::newRow("empty file") << QByteArray();
    }
    void damagedFileIsSetAsideAndReportedOnce() {
        QFETCH(QByteArray, content);
        RecordingNotifier notifier;
        QVERIFY(QDir().mkpath(QFileInfo(m_fileName).path()));
        writeAll(content);
        const DraftStore store(m_fileName);
        QVERIFY(!store.find(QStringLiteral("zapis/1")));
        // Opening and the first find together give exactly one report.
        QCOMPARE(notifier.messages().size(), 1);
        const QStringList aside =
            QDir(QFileInfo(m_fileName).path()).entryList({QStringLiteral("*.damaged-*")});
        QCOMPARE(aside.size(), 1);
        QVERIFY(notifier.messages().first().startsWith(
            QStringLiteral("error:Soubor s neuloženými změnami byl poškozen, a proto byl "
                           "odložen.\r\n")));
        // The report names the set-aside file at its end.
        QVERIFY(notifier.messages().first().endsWith(aside.first()));
        QFile kept(QFileInfo(m_fileName).dir().filePath(aside.first()));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // The set-aside copy keeps the damaged bytes unchanged.
        QCOMPARE(kept.readAll(), content);

        // From now on the store works as a new one, and says nothing more.
        QVERIFY(!store.find(QStringLiteral("zapis/1")));
        store.keep(QStringLiteral("zapis/1"), QJsonObject{{QStringLiteral("a"), 1}});
        QCOMPARE(store.find(QStringLiteral("zapis/1"))->values.value(QStringLiteral("a")), 1);
        QCOMPARE(notifier.messages().size(), 1);
    }

    // An entry that makes no sense is left out quietly; the others stay.
    void senselessEntryIsLeftOut() {
        RecordingNotifier notifier;
        QVERIFY(QDir().mkpath(QFileInfo(m_fileName).path()));
        // Entry a has an unreadable saved time and b has values that are not an object; only c is
        // valid.
        writeAll(QStringLiteral("{\"format\": 1, \"drafts\": {"
                                "\"a\": {\"saved\": \"yesterday\", \"values\": {}},"
                                "\"b\": {\"saved\": \"%1\", \"values\": 5},"
                                "\"c\": {\"saved\": \"%1\", \"values\": {\"x\": 1}}}}")
                     .arg(m_now.toString(Qt::ISODate))
                     .toUtf8());
        const DraftStore store(m_fileName);
        QVERIFY(!store.find(QStringLiteral("a")));
        QVERIFY(!store.find(QStringLiteral("b")));
        QCOMPARE(store.find(QStringLiteral("c"))->values.value(QStringLiteral("x")), 1);
        QCOMPARE(notifier.messages(), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestDraftStore)
#include "TestDraftStore.moc"
