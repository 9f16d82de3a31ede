/*
 * Checks the class book record types against a server catalogue: the queries for a class's day, a
 * teacher's day and a subject's history, plus the load and save of one entry. Requests are checked
 * as the name=value text that sentValues gives. Responses are built as XML with receivedRows or
 * receivedResponse and read through responseToData. They are then compared field by field as the
 * '|'-joined text the describe overloads produce. Further slots cover initData, assign, clear,
 * duplicate and the display texts, and initTestCase must run first because every reading slot uses
 * m_catalogue.
 */
#include "data/ClassBookQueries.h"
#include "support/RecordDocuments.h"

#include <QLocale>
#include <QtTest>

#include <functional>

namespace {

// An invalid or default QDate gives an empty string, which is why null rows show an empty date
// field.
QString iso(const QDate &date) {
    return date.toString(Qt::ISODate);
}

// The fields of an entry in declaration order, joined by "|".
QString describe(const ClassBookEntry &item) {
    // Numbers go through QString::number, so a row read from nulls shows 0 for each key and
    // nothing for each text: 0|0|0|0|0||0|||0||.
    return QStringList{QString::number(item.m_classBookKey),
                       QString::number(item.m_lessonKey),
                       QString::number(item.m_subjectKey),
                       QString::number(item.m_teacherKey),
                       QString::number(item.m_order),
                       item.m_topic,
                       QString::number(item.m_teaching),
                       item.m_note,
                       item.m_notebook,
                       QString::number(item.m_gradingGroupKey),
                       item.m_gradingGroupAbbrev,
                       item.m_gradingGroupDescription}
        .join(QLatin1Char('|'));
}

QString describe(const TodayLesson &item) {
    // For EntryRow this gives EntryDescribed followed by |5|6|2016-09-01, read from PK_SKUPINA,
    // PK_TRIDA and DATUM.
    return describe(static_cast<const ClassBookEntry &>(item)) + QLatin1Char('|') +
           QStringList{QString::number(item.m_groupKey), QString::number(item.m_classKey),
                       iso(item.m_date)}
               .join(QLatin1Char('|'));
}

QString describe(const ClassBookLesson &item) {
    // Uses the accessors in an order of its own, with group, date and class near the front and
    // action last, so history strings do not line up with the entry ones.
    return QStringList{QString::number(item.classBookKey()),
                       QString::number(item.groupKey()),
                       iso(item.date()),
                       QString::number(item.lessonKey()),
                       QString::number(item.classKey()),
                       QString::number(item.gradingGroupKey()),
                       QString::number(item.subjectKey()),
                       QString::number(item.teacherKey()),
                       QString::number(item.order()),
                       item.topic(),
                       QString::number(item.teaching()),
                       item.note(),
                       item.notebook(),
                       QString::number(item.action())}
        .join(QLatin1Char('|'));
}

QString describe(const Topic &item) {
    // A topic without a date gives a leading '|', as in |Osnova 1.
    return iso(item.date()) + QLatin1Char('|') + item.topic();
}

// One class book row with every column set; the day overview, the teacher's day and the
// history share most of the names.
const ValueSet EntryRow{
    {"PK_ZAZNAM", "11"},
    {"PK", "11"},
    {"PK_HODINA", "3"},
    {"PK_PREDMET", "21"},
    {"PK_UCITEL", "4"},
    {"PORADI", "12"},
    {"TEMA", "Zlomky <a> & \"desetinná\" čísla"},
    {"VYUKA", "3"},
    {"POZNAMKA", "pozn."},
    {"ZAPISNIK", "řádek 1\r\nřádek 2 <b> &amp; konec"},
    {"PK_KLAS_SKUPINA", "7"},
    {"KLAS_SKUPINA_ZKRATKA", "AJ1"},
    {"KLAS_SKUPINA_POPIS", "Angličtina sk. 1"},
    {"PK_SKUPINA", "5"},
    {"PK_TRIDA", "6"},
    {"DATUM", "2016-09-01"},
    {"AKCE", "2"},
};

// Columns the entry does not hold (PK_SKUPINA, PK_TRIDA, DATUM, AKCE) are absent. The markup,
// quotes and CRLF in TEMA and ZAPISNIK must come back unchanged after the XML round trip. PK and
// PK_ZAZNAM both carry 11, so the key reads 11 whichever of the two a record type uses.
const QString EntryDescribed = "11|3|21|4|12|Zlomky <a> & \"desetinná\" čísla|3|pozn.|"
                               "řádek 1\r\nřádek 2 <b> &amp; konec|7|AJ1|Angličtina sk. 1";

} // namespace

class TestClassBookRecords : public QObject {
    Q_OBJECT
    std::unique_ptr<MethodCatalogue> m_catalogue;

private slots:
    // QtTest runs this before the other slots and skips them if it fails, so a catalogue that did
    // not load stops the run here.
    void initTestCase() {
        m_catalogue = serverCatalogue();
        QVERIFY(m_catalogue != nullptr);
    }

    // Unset keys, order 0 and empty texts go out as null rather than 0 or an empty string; each
    // case leaves out different inputs to show this per record type.
    void requestsCarryTheInputsWithNullsForNone() {
        struct Case {
            const char *name;
            std::function<std::unique_ptr<MethodRecord>()> make;
            QStringList expected;
        };
        const QDate day(2016, 9, 1);
        const QList<Case> cases{
            {"day of a class book entry",
             [&] {
                 auto rec = std::make_unique<DayOverviewQuery>();
                 rec->setGroupKey(3);
                 rec->setDate(day);
                 rec->setClassKey(5);
                 rec->setGradingGroupKey(7);
                 rec->setClassBookKey(11);
                 return rec;
             },
             {"PK_SKUPINA=3; DATUM=2016-09-01; PK_TRIDA=5; PK_KLAS_SKUPINA=7; PK_ZAZNAM=11"}},
            {"whole day of a class",
             [&] {
                 // Grading group and entry key stay 0 here and are sent as PK_KLAS_SKUPINA=null
                 // and PK_ZAZNAM=null.
                 auto rec = std::make_unique<DayOverviewQuery>();
                 rec->setGroupKey(3);
                 rec->setDate(day);
                 rec->setClassKey(5);
                 return rec;
             },
             {"PK_SKUPINA=3; DATUM=2016-09-01; PK_TRIDA=5; PK_KLAS_SKUPINA=null; "
              "PK_ZAZNAM=null"}},
            {"day without any input",
             [] { return std::make_unique<DayOverviewQuery>(); },
             {"PK_SKUPINA=null; DATUM=null; PK_TRIDA=null; PK_KLAS_SKUPINA=null; "
              "PK_ZAZNAM=null"}},
            {"teacher's day",
             [&] {
                 auto rec = std::make_unique<TodayLessonsQuery>();
                 rec->setTeacherKey(4);
                 rec->setDate(day);
                 return rec;
             },
             {"PK_UCITEL=4; DATUM=2016-09-01"}},
            {"teacher's day without teacher and day",
             [] { return std::make_unique<TodayLessonsQuery>(); },
             {"PK_UCITEL=null; DATUM=null"}},
            {"entry to edit",
             [] {
                 auto rec = std::make_unique<LessonEntryLoad>();
                 rec->setClassBookKey(11);
                 return rec;
             },
             {"PK_ZAZNAM=11"}},
            {"entry to edit without key",
             [] { return std::make_unique<LessonEntryLoad>(); },
             {"PK_ZAZNAM=null"}},
            {"entry saved with every value",
             [] {
                 auto rec = std::make_unique<LessonEntrySave>();
                 rec->setClassBookKey(11);
                 rec->setOrder(12);
                 rec->setTopic("Zlomky <a> & \"b\"");
                 rec->setNote("pozn.");
                 rec->setNotebook("řádek 1\r\nřádek 2 <b> &amp; konec");
                 rec->setUserInetKey(31);
                 rec->setClient(2);
                 return rec;
             },
             {"PK_ZAZNAM=11; PORADI=12; TEMA=Zlomky <a> & \"b\"; POZNAMKA=pozn.; "
              "ZAPISNIK=řádek 1\r\nřádek 2 <b> &amp; konec; PK_UZIV_INET=31; CLIENT=2"}},
            {"entry saved with empty texts and order 0",
             [] {
                 // Order and the three texts are left unset, so PORADI, TEMA, POZNAMKA and
                 // ZAPISNIK are null while the set keys and CLIENT keep their numbers.
                 auto rec = std::make_unique<LessonEntrySave>();
                 rec->setClassBookKey(11);
                 rec->setUserInetKey(31);
                 rec->setClient(2);
                 return rec;
             },
             {"PK_ZAZNAM=11; PORADI=null; TEMA=null; POZNAMKA=null; ZAPISNIK=null; "
              "PK_UZIV_INET=31; CLIENT=2"}},
            {"history of a classification group",
             [] {
                 // No class key is set, so PK_TRIDA goes out as null between the two set keys.
                 auto rec = std::make_unique<SubjectHistoryQuery>();
                 rec->setSubjectKey(21);
                 rec->setGradingGroupKey(7);
                 return rec;
             },
             {"PK_PREDMET=21; PK_TRIDA=null; PK_KLAS_SKUPINA=7"}},
        };
        for (const Case &item : cases) {
            const auto rec = item.make();
            // The failure message shows the values actually sent, joined by ' / ', next to the
            // case name.
            QVERIFY2(sentValues(*m_catalogue, *rec) == item.expected,
                     qPrintable(QString("%1: %2").arg(item.name,
                                                      sentValues(*m_catalogue, *rec).join(" / "))));
        }
    }

    // Every record type answers a null request or a null response with false, in both directions.
    void noRequestNoSuccess() {
        DayOverviewQuery overview;
        TodayLessonsQuery today;
        LessonEntryLoad load;
        LessonEntrySave save;
        SubjectHistoryQuery history;
        for (MethodRecord *rec :
             std::initializer_list<MethodRecord *>{&overview, &today, &load, &save, &history}) {
            QVERIFY(!rec->dataToRequest(nullptr));
            QVERIFY(!rec->responseToData(nullptr));
        }
    }

    void dayOverviewReadsEveryColumnAndNullRows() {
        QStringList missing;
        // Two rows: EntryRow and an empty value set, whose row reads as all zeros and empty texts.
        const auto response = receivedRows(*m_catalogue, "TRIDNI_KNIHA_PREHLED_DEN", {},
                                           {EntryRow, {}}, missing, "ZAZNAMY");
        QCOMPARE(missing, QStringList());
        DayOverviewQuery rec;
        rec.setClassKey(6);
        QVERIFY(rec.responseToData(response.get()));
        QCOMPARE(rec.overviewList().count(), 2);
        QCOMPARE(describe(*rec.overviewList()[0]), EntryDescribed);
        QCOMPARE(describe(*rec.overviewList()[1]), QString("0|0|0|0|0||0|||0||"));
        // The lookup hands back the very object held in the list, not a copy.
        QCOMPARE(rec.classBookEntry(11), rec.overviewList()[0]);
        // Key 0 finds nothing, though the null row has key 0.
        QCOMPARE(rec.classBookEntry(0), nullptr);
        QCOMPARE(rec.classBookEntry(99), nullptr);

        // initData empties the read list but keeps the class key set before the reading, which the
        // reading did not touch either.
        QVERIFY(rec.initData());
        QCOMPARE(rec.overviewList().count(), 0);
        QCOMPARE(rec.classKey(), 6);
    }

    void teachersDayReadsEveryColumn() {
        QStringList missing;
        // Uses the same two rows as the day overview. TodayLesson also reads group, class and
        // date, so the null row ends in |0|0| with an empty date.
        const auto response =
            receivedRows(*m_catalogue, "DNES_VYUCUJI", {}, {EntryRow, {}}, missing, "ZAZNAMY");
        QCOMPARE(missing, QStringList());
        TodayLessonsQuery rec;
        QVERIFY(rec.responseToData(response.get()));
        QCOMPARE(rec.overviewList().count(), 2);
        QCOMPARE(describe(*rec.overviewList()[0]), EntryDescribed + "|5|6|2016-09-01");
        QCOMPARE(describe(*rec.overviewList()[1]), QString("0|0|0|0|0||0|||0|||0|0|"));
        QCOMPARE(rec.todayLesson(11), rec.overviewList()[0]);
        QCOMPARE(rec.todayLesson(0), nullptr);
    }

    void entryEditorReadsValuesThenTaughtThenSyllabusTopics() {
        const ValueSet values{{"PORADI", "12"},
                              {"PORADI_NAVRH", "13"},
                              {"TEMA", "Zlomky"},
                              {"POZNAMKA", "pozn."},
                              {"ZAPISNIK", "a\r\nb"}};
        // Plain values come first, then two TEMATA_ODUCENA rows (the second all null). Two
        // TEMATA_OSNOVA rows follow that set only TEMA, so the syllabus topics have no date.
        const auto response =
            receivedResponse(*m_catalogue, "TK_ZAZNAM_UPRAVIT_LOAD", [&](Response &response) {
                QCOMPARE(fillHolder(response, values), QStringList());
                DataSet &taught = response.dataSet("TEMATA_ODUCENA");
                QCOMPARE(fillHolder(taught.addRow(), {{"DATUM", "2016-09-01"}, {"TEMA", "A"}}),
                         QStringList());
                fillNulls(taught.addRow());
                DataSet &syllabus = response.dataSet("TEMATA_OSNOVA");
                QCOMPARE(fillHolder(syllabus.addRow(), {{"TEMA", "Osnova 1"}}), QStringList());
                QCOMPARE(fillHolder(syllabus.addRow(), {{"TEMA", "Osnova 2"}}), QStringList());
            });
        LessonEntryLoad rec;
        rec.setClassBookKey(11);
        QVERIFY(rec.responseToData(response.get()));
        QCOMPARE(rec.order(), 12);
        QCOMPARE(rec.orderProposal(), 13);
        QCOMPARE(rec.topic(), QString("Zlomky"));
        QCOMPARE(rec.note(), QString("pozn."));
        QCOMPARE(rec.notebook(), QString("a\r\nb"));
        QCOMPARE(rec.taughtTopicsList().count(), 2);
        QCOMPARE(describe(*rec.taughtTopicsList()[0]), QString("2016-09-01|A"));
        QCOMPARE(describe(*rec.taughtTopicsList()[1]), QString("|"));
        QCOMPARE(rec.syllabusTopicsList().count(), 2);
        QCOMPARE(describe(*rec.syllabusTopicsList()[0]), QString("|Osnova 1"));
        QCOMPARE(describe(*rec.syllabusTopicsList()[1]), QString("|Osnova 2"));

        // initData keeps the input key 11 and resets every read value and both lists.
        QVERIFY(rec.initData());
        QCOMPARE(rec.classBookKey(), 11);
        QCOMPARE(rec.order(), 0);
        QCOMPARE(rec.orderProposal(), 0);
        QCOMPARE(rec.topic(), QString());
        QCOMPARE(rec.notebook(), QString());
        QCOMPARE(rec.taughtTopicsList().count(), 0);
        QCOMPARE(rec.syllabusTopicsList().count(), 0);
    }

    void savedEntryReadsChangedFlag_data() {
        QTest::addColumn<QString>("zmeneno");
        QTest::addColumn<int>("expected");
        QTest::newRow("changed") << "1" << 1;
        QTest::newRow("unchanged") << "0" << 0;
        // A default QString is written as null and read back as 0.
        QTest::newRow("null counts as not saved") << QString() << 0;
    }
    void savedEntryReadsChangedFlag() {
        QFETCH(QString, zmeneno);
        QFETCH(int, expected);
        const auto response =
            receivedResponse(*m_catalogue, "TK_ZAZNAM_UPRAVIT_SAVE", [&](Response &response) {
                fillHolder(response, {{"ZMENENO", zmeneno}});
            });
        LessonEntrySave rec;
        // The topic set before reading must survive both responseToData and initData; only changed
        // is read and reset.
        rec.setTopic("keep");
        QVERIFY(rec.responseToData(response.get()));
        QCOMPARE(rec.changed(), expected);
        QVERIFY(rec.initData());
        QCOMPARE(rec.changed(), 0);
        QCOMPARE(rec.topic(), QString("keep"));
    }

    void historyReadsItsKeyColumnKey() {
        QStringList missing;
        // The history reads a ClassBookLesson per row, including DATUM, PK_SKUPINA, PK_TRIDA and
        // AKCE, which the entry types skip; AKCE=2 ends the first string.
        const auto response = receivedRows(*m_catalogue, "TK_HISTORIE_PREDMET", {}, {EntryRow, {}},
                                           missing, "ZAZNAMY");
        QCOMPARE(missing, QStringList());
        SubjectHistoryQuery rec;
        QVERIFY(rec.responseToData(response.get()));
        QCOMPARE(rec.recordsList().count(), 2);
        QCOMPARE(describe(*rec.recordsList()[0]),
                 QString("11|5|2016-09-01|3|6|7|21|4|12|Zlomky <a> & \"desetinná\" čísla|3|"
                         "pozn.|řádek 1\r\nřádek 2 <b> &amp; konec|2"));
        QCOMPARE(describe(*rec.recordsList()[1]), QString("0|0||0|0|0|0|0|0||0|||0"));
        QCOMPARE(rec.classBookLesson(11), rec.recordsList()[0]);
        QCOMPARE(rec.classBookLesson(0), nullptr);
    }

    void displayTexts() {
        struct Case {
            int teaching;
            const char *text;
        };
        // Codes 0 to 3 have texts, while 7 and -1 give an empty text, the same for both classes.
        for (const Case &item :
             {Case{0, "výuka podle rozvrhu"}, Case{1, "suplováno odborně"}, Case{2, "dozorováno"},
              Case{3, "výuka odpadla"}, Case{7, ""}, Case{-1, ""}}) {
            ClassBookEntry entry;
            entry.m_teaching = item.teaching;
            ClassBookLesson history;
            history.setTeaching(item.teaching);
            QCOMPARE(entry.teachingStr(), QString::fromUtf8(item.text));
            QCOMPARE(history.teachingStr(), QString::fromUtf8(item.text));
        }

        ClassBookEntry entry;
        // Order 0 shows nothing; a set order shows the number with a period, 12 as '12.'.
        QCOMPARE(entry.orderStr(), QString());
        entry.m_order = 12;
        QCOMPARE(entry.orderStr(), QString("12."));

        const QDate day(2016, 9, 1);
        // The expected text is computed from the system locale the same way, so the check does not
        // depend on the machine's locale.
        const QString shortDay = QLocale::system().toString(day, QLocale::ShortFormat);
        QCOMPARE(Topic(QDate(), "Osnova").dateStr(), QString());
        QCOMPARE(Topic(day, "A").dateStr(), shortDay);

        ClassBookLesson history;
        // A fresh history record has an invalid date, order 0 and action 0, all shown as empty;
        // action -2 shows as plain -2.
        QCOMPARE(history.dateStr(), QString());
        QCOMPARE(history.orderStr(), QString());
        QCOMPARE(history.actionStr(), QString());
        history.setDate(day);
        history.setOrder(3);
        history.setAction(-2);
        QCOMPARE(history.dateStr(), shortDay);
        QCOMPARE(history.orderStr(), QString("3."));
        QCOMPARE(history.actionStr(), QString("-2"));
    }

    void dayAssignCopiesEntriesAsNewObjects() {
        DayOverviewQuery source;
        source.setGroupKey(3);
        source.setDate(QDate(2016, 9, 1));
        source.setClassKey(5);
        source.setGradingGroupKey(7);
        source.setClassBookKey(11);
        QStringList missing;
        // Three rows, the middle one null, so the copy has to carry null rows and repeated keys
        // too.
        const auto response = receivedRows(*m_catalogue, "TRIDNI_KNIHA_PREHLED_DEN", {},
                                           {EntryRow, {}, EntryRow}, missing, "ZAZNAMY");
        QVERIFY(source.responseToData(response.get()));

        DayOverviewQuery copy;
        copy.setGroupKey(99);
        // assign copies the five inputs over the target's own, replacing 99, and builds new entry
        // objects; the pointer checks below prove no entry is shared.
        QVERIFY(copy.assign(&source));
        QCOMPARE(copy.groupKey(), 3);
        QCOMPARE(copy.date(), QDate(2016, 9, 1));
        QCOMPARE(copy.classKey(), 5);
        QCOMPARE(copy.gradingGroupKey(), 7);
        QCOMPARE(copy.classBookKey(), 11);
        QCOMPARE(copy.overviewList().count(), 3);
        for (int i = 0; i < 3; ++i) {
            QVERIFY(copy.overviewList()[i] != source.overviewList()[i]);
            QCOMPARE(describe(*copy.overviewList()[i]), describe(*source.overviewList()[i]));
        }

        // A null source returns false and leaves the list as is; assigning to itself returns true
        // and keeps all three entries.
        QVERIFY(!copy.assign(nullptr));
        QCOMPARE(copy.overviewList().count(), 3);
        QVERIFY(copy.assign(&copy));
        QCOMPARE(copy.overviewList().count(), 3);

        // clear resets inputs and list alike, leaving an invalid date.
        copy.clear();
        QCOMPARE(copy.groupKey(), 0);
        QVERIFY(!copy.date().isValid());
        QCOMPARE(copy.overviewList().count(), 0);
    }

    void historyAssignClearsFirst() {
        SubjectHistoryQuery source;
        source.setSubjectKey(21);
        source.setClassKey(6);
        QStringList missing;
        const auto response =
            receivedRows(*m_catalogue, "TK_HISTORIE_PREDMET", {}, {EntryRow}, missing, "ZAZNAMY");
        QVERIFY(source.responseToData(response.get()));

        SubjectHistoryQuery copy;
        // The grading group key 7 is not in the source, so reading it back as 0 shows that assign
        // resets the target before copying.
        copy.setGradingGroupKey(7);
        QVERIFY(copy.assign(&source));
        QCOMPARE(copy.subjectKey(), 21);
        QCOMPARE(copy.classKey(), 6);
        QCOMPARE(copy.gradingGroupKey(), 0);
        QCOMPARE(copy.recordsList().count(), 1);
        QVERIFY(copy.recordsList()[0] != source.recordsList()[0]);
        QCOMPARE(describe(*copy.recordsList()[0]), describe(*source.recordsList()[0]));

        // Unlike the day overview, this record is still cleared by a null source before returning
        // false.
        QVERIFY(!copy.assign(nullptr));
        QCOMPARE(copy.subjectKey(), 0);
        QCOMPARE(copy.recordsList().count(), 0);

        ClassBookLesson entry;
        QVERIFY(entry.assign(source.recordsList()[0]));
        QCOMPARE(describe(entry), describe(*source.recordsList()[0]));
        QCOMPARE(describe(*entry.duplicate()), describe(entry));
        // A single lesson also resets itself on a null source, to the null-row string.
        QVERIFY(!entry.assign(nullptr));
        QCOMPARE(describe(entry), QString("0|0||0|0|0|0|0|0||0|||0"));
    }

    void teachersDayEntryDuplicatesAsAnEntry() {
        TodayLesson entry;
        entry.m_classBookKey = 11;
        entry.m_topic = "T";
        entry.m_classKey = 6;
        // duplicate gives a plain ClassBookEntry carrying only the base fields, so the class key 6
        // is lost.
        const std::unique_ptr<ClassBookEntry> copy = entry.duplicate();
        QCOMPARE(describe(*copy), describe(static_cast<const ClassBookEntry &>(entry)));
        QVERIFY(dynamic_cast<TodayLesson *>(copy.get()) == nullptr);
        // Here a null source returns false and leaves the values, unlike ClassBookLesson.
        QVERIFY(!copy->assign(nullptr));
        QCOMPARE(copy->m_classBookKey, 11);
        copy->clear();
        QCOMPARE(describe(*copy), QString("0|0|0|0|0||0|||0||"));
    }
};

// Runs the slots with a QCoreApplication and no GUI; the moc include follows because the Q_OBJECT
// class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestClassBookRecords)
#include "TestClassBookRecords.moc"
