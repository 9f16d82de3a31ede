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

    QTemporaryDir FTemp;
    QString FFileName;
    const QDateTime FNow{QDate(2026, 3, 10), QTime(10, 5)};

    void WriteAll(const QByteArray &AData) const {
        QFile file(FFileName);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(AData);
    }

private slots:
    void init() {
        // In a folder the store has to make.
        FFileName = FTemp.filePath(QString::fromLatin1(QTest::currentTestFunction()) +
                                   QString::fromLatin1(QTest::currentDataTag()) +
                                   QStringLiteral("/drafts.json"));
        TClock::Set(FNow);
    }
    void cleanup() { TClock::Set(QDateTime()); }

    void keptDraftsAreFoundByKeyAndRemoved() {
        TRecordingNotifier notifier;
        const TDraftStore store(FFileName);
        QVERIFY(!store.Find(QStringLiteral("zapis/1")));
        const QJsonObject first{{QStringLiteral("tema"), QStringLiteral("Vyjmenovaná slova")}};
        const QJsonObject second{{QStringLiteral("zaci"), QJsonArray{3, 5}}};
        store.Keep(QStringLiteral("zapis/1"), first);
        TClock::Set(FNow.addSecs(60));
        store.Keep(QStringLiteral("absence/2/2026-03-10/3"), second);

        // Another store over the same file, as after a restart.
        const TDraftStore again(FFileName);
        const std::optional<TDraft> found = again.Find(QStringLiteral("zapis/1"));
        QVERIFY(found);
        QCOMPARE(found->Values, first);
        QVERIFY(qAbs(found->Saved.secsTo(FNow)) < 5);
        QCOMPARE(again.Find(QStringLiteral("absence/2/2026-03-10/3"))->Values, second);
        QVERIFY(!again.Find(QStringLiteral("zapis/2")));
        QVERIFY(!again.Find(QStringLiteral("zapis")));

        // Keeping again replaces the values.
        const QJsonObject changed{{QStringLiteral("tema"), QStringLiteral("Shoda podmětu")}};
        again.Keep(QStringLiteral("zapis/1"), changed);
        QCOMPARE(store.Find(QStringLiteral("zapis/1"))->Values, changed);

        store.Remove(QStringLiteral("zapis/1"));
        QVERIFY(!store.Find(QStringLiteral("zapis/1")));
        QCOMPARE(store.Find(QStringLiteral("absence/2/2026-03-10/3"))->Values, second);
        store.Remove(QStringLiteral("absence/2/2026-03-10/3"));
        QVERIFY(!QFileInfo::exists(FFileName));
        QCOMPARE(notifier.Messages(), QStringList());
    }

    void fileIsReadableByItsOwnerOnly() {
        const TDraftStore store(FFileName);
        store.Keep(QStringLiteral("zapis/1"), QJsonObject{{QStringLiteral("a"), 1}});
        QCOMPARE(QFileInfo(FFileName).permissions() &
                     ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // Nothing but the file itself is left behind by the write.
        QCOMPARE(QDir(QFileInfo(FFileName).path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("drafts.json")});
    }

    void draftsLastTwoWeeks_data() {
        QTest::addColumn<qint64>("ageSeconds");
        QTest::addColumn<bool>("kept");
        QTest::newRow("an hour") << qint64(3600) << true;
        QTest::newRow("a minute short of 14 days") << qint64(14 * 86400 - 60) << true;
        QTest::newRow("a minute past 14 days") << qint64(14 * 86400 + 60) << false;
        QTest::newRow("a month") << qint64(31 * 86400) << false;
    }
    void draftsLastTwoWeeks() {
        QFETCH(qint64, ageSeconds);
        QFETCH(bool, kept);
        const TDraftStore store(FFileName);
        store.Keep(QStringLiteral("old"), QJsonObject{{QStringLiteral("a"), 1}});
        TClock::Set(FNow.addSecs(ageSeconds));
        store.Keep(QStringLiteral("new"), QJsonObject{{QStringLiteral("b"), 2}});
        QCOMPARE(bool(store.Find(QStringLiteral("old"))), kept);
        QVERIFY(store.Find(QStringLiteral("new")));
        // A write leaves the old one out of the file as well.
        store.Remove(QStringLiteral("new"));
        QCOMPARE(QFileInfo::exists(FFileName), kept);
    }

    void damagedFileIsSetAsideAndReportedOnce_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not JSON") << QByteArray("{\"format\": 1, \"drafts\": {\"zapis/1\":");
        QTest::newRow("binary") << QByteArray("\x00\xff\xfe garbage", 12);
        QTest::newRow("an array") << QByteArray("[1, 2]");
        QTest::newRow("unknown format") << QByteArray("{\"format\": 7, \"drafts\": {}}");
        QTest::newRow("drafts not an object") << QByteArray("{\"format\": 1, \"drafts\": 3}");
        QTest::newRow("empty file") << QByteArray();
    }
    void damagedFileIsSetAsideAndReportedOnce() {
        QFETCH(QByteArray, content);
        TRecordingNotifier notifier;
        QVERIFY(QDir().mkpath(QFileInfo(FFileName).path()));
        WriteAll(content);
        const TDraftStore store(FFileName);
        QVERIFY(!store.Find(QStringLiteral("zapis/1")));
        QCOMPARE(notifier.Messages().size(), 1);
        const QStringList aside =
            QDir(QFileInfo(FFileName).path()).entryList({QStringLiteral("*.damaged-*")});
        QCOMPARE(aside.size(), 1);
        QVERIFY(notifier.Messages().first().startsWith(
            QStringLiteral("error:Soubor s neuloženými změnami byl poškozen, a proto byl "
                           "odložen.\r\n")));
        QVERIFY(notifier.Messages().first().endsWith(aside.first()));
        QFile kept(QFileInfo(FFileName).dir().filePath(aside.first()));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), content);

        // From now on the store works as a new one, and says nothing more.
        QVERIFY(!store.Find(QStringLiteral("zapis/1")));
        store.Keep(QStringLiteral("zapis/1"), QJsonObject{{QStringLiteral("a"), 1}});
        QCOMPARE(store.Find(QStringLiteral("zapis/1"))->Values.value(QStringLiteral("a")), 1);
        QCOMPARE(notifier.Messages().size(), 1);
    }

    // An entry that makes no sense is left out quietly; the others stay.
    void senselessEntryIsLeftOut() {
        TRecordingNotifier notifier;
        QVERIFY(QDir().mkpath(QFileInfo(FFileName).path()));
        WriteAll(QStringLiteral("{\"format\": 1, \"drafts\": {"
                                "\"a\": {\"saved\": \"yesterday\", \"values\": {}},"
                                "\"b\": {\"saved\": \"%1\", \"values\": 5},"
                                "\"c\": {\"saved\": \"%1\", \"values\": {\"x\": 1}}}}")
                     .arg(FNow.toString(Qt::ISODate))
                     .toUtf8());
        const TDraftStore store(FFileName);
        QVERIFY(!store.Find(QStringLiteral("a")));
        QVERIFY(!store.Find(QStringLiteral("b")));
        QCOMPARE(store.Find(QStringLiteral("c"))->Values.value(QStringLiteral("x")), 1);
        QCOMPARE(notifier.Messages(), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestDraftStore)
#include "TestDraftStore.moc"
