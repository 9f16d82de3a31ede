#include "support/Catalogue.h"

#include "core/LessonRecordContext.h"
#include "core/NavigationContext.h"
#include "data/DashboardQueries.h"
#include "protocol/DataSet.h"

#include <QtTest>

// The dashboard's method records and items: what they send, what they read, and what they
// hand to the next screen's context.
class TestRozcestnikRec : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void rozcestnikSendsTheTeacherOrNull_data();
    void rozcestnikSendsTheTeacherOrNull();
    void praveVyucujiSendsZeroDateAndTimeAsNull_data();
    void praveVyucujiSendsZeroDateAndTimeAsNull();
    void rozcestnikReadsTheThreeLists();
    void praveVyucujiReadsLessons();
    void initDataKeepsInputs();
    void zkratkaPrefersTheClass_data();
    void zkratkaPrefersTheClass();
    void assignToActivityCopiesOnlyItsFields();
    void assignToNoContextFails();

private:
    std::unique_ptr<TInterface> FCatalogue;
};

namespace {

void AddRow(TDataSet &ADataSet, const QList<std::pair<QString, QVariant>> &AValues) {
    TDataHolder &row = ADataSet.AddRow();
    for (const auto &[name, value] : AValues) {
        TMethodParam &param = row.GetParam(name);
        if (!value.isValid())
            param.SetNull();
        else if (value.typeId() == QMetaType::Int)
            param.SetInt(value.toInt());
        else if (value.typeId() == QMetaType::QDate)
            param.SetDate(value.toDate());
        else if (value.typeId() == QMetaType::QTime)
            param.SetTime(value.toTime());
        else
            param.SetString(value.toString());
    }
}

} // namespace

void TestRozcestnikRec::initTestCase() {
    FCatalogue = ServerCatalogue();
    QVERIFY(FCatalogue->FindMethod(QStringLiteral("ROZCESTNIK")) != nullptr);
}

void TestRozcestnikRec::rozcestnikSendsTheTeacherOrNull_data() {
    QTest::addColumn<int>("teacher");
    QTest::newRow("no teacher") << 0;
    QTest::newRow("teacher 17") << 17;
}

void TestRozcestnikRec::rozcestnikSendsTheTeacherOrNull() {
    QFETCH(int, teacher);
    TRozcestnikRec rec;
    QCOMPARE(rec.GetMethodName(), QStringLiteral("ROZCESTNIK"));
    rec.SetPKUcitel(teacher);
    const auto request = RequestOf(*FCatalogue, rec.GetMethodName());
    QVERIFY(rec.DataToRequest(request.get()));
    const TMethodParam &param = request->GetParam(QStringLiteral("PK_UCITEL"));
    QCOMPARE(param.IsNull(), teacher == 0);
    if (teacher != 0)
        QCOMPARE(param.AsInt(), teacher);
    QVERIFY(!rec.DataToRequest(nullptr));
}

void TestRozcestnikRec::praveVyucujiSendsZeroDateAndTimeAsNull_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<bool>("dateNull");
    QTest::addColumn<bool>("timeNull");
    QTest::newRow("neither") << QDate() << QTime() << true << true;
    QTest::newRow("midnight counts as none") << QDate(2025, 3, 14) << QTime(0, 0) << false << true;
    QTest::newRow("both") << QDate(2025, 3, 14) << QTime(10, 15) << false << false;
}

void TestRozcestnikRec::praveVyucujiSendsZeroDateAndTimeAsNull() {
    QFETCH(QDate, date);
    QFETCH(QTime, time);
    QFETCH(bool, dateNull);
    QFETCH(bool, timeNull);
    TTridniKnihaPraveVyucujiDataRec rec;
    QCOMPARE(rec.GetMethodName(), QStringLiteral("PRAVE_VYUCUJI"));
    rec.SetDatum(date);
    rec.SetCas(time);
    const auto request = RequestOf(*FCatalogue, rec.GetMethodName());
    QVERIFY(rec.DataToRequest(request.get()));
    QVERIFY(request->GetParam(QStringLiteral("PK_UCITEL")).IsNull());
    QCOMPARE(request->GetParam(QStringLiteral("DATUM")).IsNull(), dateNull);
    QCOMPARE(request->GetParam(QStringLiteral("CAS")).IsNull(), timeNull);
    if (!dateNull)
        QCOMPARE(request->GetParam(QStringLiteral("DATUM")).AsDate(), date);
    if (!timeNull)
        QCOMPARE(request->GetParam(QStringLiteral("CAS")).AsTime(), time);
}

void TestRozcestnikRec::rozcestnikReadsTheThreeLists() {
    auto response = ResponseOf(*FCatalogue, QStringLiteral("ROZCESTNIK"));
    TDataSet &books = response->GetDataSet(QStringLiteral("TRIDNI_KNIHY"));
    AddRow(books, {{"PK_SKUPINA", 11}, {"PK_TRIDA", 1}, {"TRIDA_ZKRATKA", "1.A"}});
    AddRow(books, {{"PK_SKUPINA", QVariant()}, {"PK_TRIDA", 2}, {"TRIDA_ZKRATKA", QVariant()}});
    AddRow(response->GetDataSet(QStringLiteral("KLAS_SKUPINY")),
           {{"PK_SKUPINA", 30},
            {"PK_KLAS_SKUPINA", 4},
            {"KLAS_SKUPINA_ZKRATKA", "AJ1"},
            {"KLAS_SKUPINA_POPIS", "Angličtina 1"},
            {"PK_PREDMET", 9},
            {"PREDMET_ZKRATKA", "AJ"},
            {"PREDMET_NAZEV", "Anglický jazyk"}});

    TRozcestnikRec rec;
    QVERIFY(rec.ResponseToData(response.get()));
    QCOMPARE(rec.GetCount(), 3);
    QCOMPARE(rec.TridniKnihaList().Count(), 2);
    QCOMPARE(rec.TridniKnihaList()[0]->FPKSkupina, 11);
    QCOMPARE(rec.TridniKnihaList()[0]->FTridaZkratka, QStringLiteral("1.A"));
    // Null values read as empty ones.
    QCOMPARE(rec.TridniKnihaList()[1]->FPKSkupina, 0);
    QCOMPARE(rec.TridniKnihaList()[1]->FPKTrida, 2);
    QCOMPARE(rec.TridniKnihaList()[1]->FTridaZkratka, QString());
    QCOMPARE(rec.KlasifikaceTridaList().Count(), 0);
    const TKlasifikaceKlasSkupinaRec &group = *rec.KlasifikaceKlasSkupinaList()[0];
    QCOMPARE(group.FPKSkupina, 30);
    QCOMPARE(group.FPKKlasSkupina, 4);
    QCOMPARE(group.FKlasSkupinaZkratka, QStringLiteral("AJ1"));
    QCOMPARE(group.FKlasSkupinaPopis, QStringLiteral("Angličtina 1"));
    QCOMPARE(group.FPKPredmet, 9);
    QCOMPARE(group.FPredmetZkratka, QStringLiteral("AJ"));
    QCOMPARE(group.FPredmetNazev, QStringLiteral("Anglický jazyk"));
    QVERIFY(!rec.ResponseToData(nullptr));
}

void TestRozcestnikRec::praveVyucujiReadsLessons() {
    auto response = ResponseOf(*FCatalogue, QStringLiteral("PRAVE_VYUCUJI"));
    AddRow(response->GetDataSet(QStringLiteral("TRIDNI_KNIHY")),
           {{"DATUM", QDate(2025, 3, 14)},
            {"CAS", QTime(10, 5)},
            {"PK_HODINA", 3},
            {"PK_ZAZNAM", 812},
            {"PK_SKUPINA", 11},
            {"PK_PREDMET", 2},
            {"PREDMET_ZKRATKA", "M"},
            {"PREDMET_NAZEV", "Matematika"},
            {"PK_TRIDA", 1},
            {"TRIDA_ZKRATKA", "1.A"},
            {"PK_KLAS_SKUPINA", QVariant()},
            {"KLAS_SKUPINA_ZKRATKA", QVariant()},
            {"KLAS_SKUPINA_POPIS", QVariant()}});
    TTridniKnihaPraveVyucujiDataRec rec;
    QVERIFY(rec.ResponseToData(response.get()));
    QCOMPARE(rec.VyucujiList().Count(), 1);
    const TTridniKnihaPraveVyucujiRec &lesson = *rec.VyucujiList()[0];
    QCOMPARE(lesson.FDatum, QDate(2025, 3, 14));
    QCOMPARE(lesson.FCas, QTime(10, 5));
    QCOMPARE(lesson.FPKHodina, 3);
    QCOMPARE(lesson.FPKTridniKniha, 812);
    QCOMPARE(lesson.FPKSkupina, 11);
    QCOMPARE(lesson.FPKPredmet, 2);
    QCOMPARE(lesson.FPredmetNazev, QStringLiteral("Matematika"));
    QCOMPARE(lesson.FPKTrida, 1);
    QCOMPARE(lesson.FPKKlasSkupina, 0);
    QCOMPARE(lesson.FKlasSkupinaZkratka, QString());
}

void TestRozcestnikRec::initDataKeepsInputs() {
    auto response = ResponseOf(*FCatalogue, QStringLiteral("PRAVE_VYUCUJI"));
    QList<std::pair<QString, QVariant>> row;
    for (const char *name : {"DATUM", "CAS", "PK_HODINA", "PK_SKUPINA", "PK_PREDMET",
                             "PREDMET_ZKRATKA", "PREDMET_NAZEV", "PK_TRIDA", "TRIDA_ZKRATKA",
                             "PK_KLAS_SKUPINA", "KLAS_SKUPINA_ZKRATKA", "KLAS_SKUPINA_POPIS"})
        row.append({QString::fromLatin1(name), QVariant()});
    row.append({QStringLiteral("PK_ZAZNAM"), 5});
    AddRow(response->GetDataSet(QStringLiteral("TRIDNI_KNIHY")), row);
    TTridniKnihaPraveVyucujiDataRec rec;
    rec.SetPKUcitel(4);
    rec.SetDatum(QDate(2025, 3, 14));
    rec.SetCas(QTime(9, 0));
    QVERIFY(rec.ResponseToData(response.get()));
    QVERIFY(rec.InitData());
    QCOMPARE(rec.VyucujiList().Count(), 0);
    QCOMPARE(rec.PKUcitel(), 4);
    QCOMPARE(rec.Datum(), QDate(2025, 3, 14));
    QCOMPARE(rec.Cas(), QTime(9, 0));

    TRozcestnikRec dashboard;
    dashboard.SetPKUcitel(4);
    QVERIFY(dashboard.InitData());
    QCOMPARE(dashboard.PKUcitel(), 4);
    QCOMPARE(dashboard.GetCount(), 0);
}

void TestRozcestnikRec::zkratkaPrefersTheClass_data() {
    QTest::addColumn<int>("pkTrida");
    QTest::addColumn<int>("pkKlasSkupina");
    QTest::addColumn<QString>("zkratka");
    QTest::newRow("both") << 1 << 4 << "1.A";
    QTest::newRow("group only") << 0 << 4 << "AJ1";
    QTest::newRow("neither") << 0 << 0 << "";
}

void TestRozcestnikRec::zkratkaPrefersTheClass() {
    QFETCH(int, pkTrida);
    QFETCH(int, pkKlasSkupina);
    QFETCH(QString, zkratka);
    TTridniKnihaPraveVyucujiRec lesson;
    lesson.FPKTrida = pkTrida;
    lesson.FTridaZkratka = QStringLiteral("1.A");
    lesson.FPKKlasSkupina = pkKlasSkupina;
    lesson.FKlasSkupinaZkratka = QStringLiteral("AJ1");
    QCOMPARE(lesson.GetZkratka(), zkratka);
}

void TestRozcestnikRec::assignToActivityCopiesOnlyItsFields() {
    TActivityRec context;
    context.SetPKPredmet(77);
    context.SetPredmetNazev(QStringLiteral("Fyzika"));
    context.SetMessage(1130);
    TTridniKnihaRec book;
    book.FPKSkupina = 11;
    book.FPKTrida = 1;
    book.FTridaZkratka = QStringLiteral("1.A");
    QVERIFY(book.AssignToActivity(&context));
    QCOMPARE(context.PKSkupina(), 11);
    QCOMPARE(context.PKTrida(), 1);
    QCOMPARE(context.TridaZkratka(), QStringLiteral("1.A"));
    // The subject and the rest stay as they were.
    QCOMPARE(context.PKPredmet(), 77);
    QCOMPARE(context.PredmetNazev(), QStringLiteral("Fyzika"));
    QCOMPARE(context.Message(), 1130u);

    TTridniKnihaZaznamActivityRec lessonContext;
    lessonContext.SetPKUcitel(8);
    TTridniKnihaPraveVyucujiRec lesson;
    lesson.FDatum = QDate(2025, 3, 14);
    lesson.FCas = QTime(10, 5);
    lesson.FPKHodina = 3;
    lesson.FPKTridniKniha = 812;
    lesson.FPKSkupina = 11;
    lesson.FPKPredmet = 2;
    lesson.FPredmetZkratka = QStringLiteral("M");
    lesson.FPredmetNazev = QStringLiteral("Matematika");
    lesson.FPKKlasSkupina = 4;
    lesson.FKlasSkupinaZkratka = QStringLiteral("AJ1");
    lesson.FKlasSkupinaPopis = QStringLiteral("Skupina");
    QVERIFY(lesson.AssignToActivity(&lessonContext));
    QCOMPARE(lessonContext.PKHodina(), 3);
    QCOMPARE(lessonContext.PKTridniKniha(), 812);
    QCOMPARE(lessonContext.Datum(), QDate(2025, 3, 14));
    QCOMPARE(lessonContext.Cas(), QTime(10, 5));
    QCOMPARE(lessonContext.PKSkupina(), 11);
    QCOMPARE(lessonContext.PKPredmet(), 2);
    QCOMPARE(lessonContext.PredmetZkratka(), QStringLiteral("M"));
    QCOMPARE(lessonContext.KlasSkupinaPopis(), QStringLiteral("Skupina"));
    QCOMPARE(lessonContext.PKUcitel(), 8);

    TActivityRec gradingContext;
    TKlasifikaceTridaRec grading;
    grading.FPKTrida = 1;
    grading.FPKPredmet = 2;
    grading.FPredmetZkratka = QStringLiteral("M");
    QVERIFY(grading.AssignToActivity(&gradingContext));
    QCOMPARE(gradingContext.PKPredmet(), 2);
    QCOMPARE(gradingContext.PredmetZkratka(), QStringLiteral("M"));
    QCOMPARE(gradingContext.PKKlasSkupina(), 0);
}

void TestRozcestnikRec::assignToNoContextFails() {
    QVERIFY(!TTridniKnihaRec().AssignToActivity(nullptr));
    QVERIFY(!TKlasifikaceTridaRec().AssignToActivity(nullptr));
    QVERIFY(!TKlasifikaceKlasSkupinaRec().AssignToActivity(nullptr));
    QVERIFY(!TTridniKnihaPraveVyucujiRec().AssignToActivity(nullptr));
}

QTEST_MAIN(TestRozcestnikRec)
#include "TestDashboardQueries.moc"
