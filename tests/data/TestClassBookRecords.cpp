#include "data/ClassBookQueries.h"
#include "support/RecordDocuments.h"

#include <QLocale>
#include <QtTest>

#include <functional>

namespace {

QString Iso(const QDate &ADate) {
    return ADate.toString(Qt::ISODate);
}

// The fields of an entry in declaration order, joined by "|".
QString Describe(const TTridniKnihaPrehledRec &AItem) {
    return QStringList{QString::number(AItem.FPKTridniKniha),
                       QString::number(AItem.FPKHodina),
                       QString::number(AItem.FPKPredmet),
                       QString::number(AItem.FPKUcitel),
                       QString::number(AItem.FPoradi),
                       AItem.FTema,
                       QString::number(AItem.FVyuka),
                       AItem.FPoznamka,
                       AItem.FZapisnik,
                       QString::number(AItem.FPKKlasSkupina),
                       AItem.FKlasSkupinaZkratka,
                       AItem.FKlasSkupinaPopis}
        .join(QLatin1Char('|'));
}

QString Describe(const TTridniKnihaDnesVyucujiRec &AItem) {
    return Describe(static_cast<const TTridniKnihaPrehledRec &>(AItem)) + QLatin1Char('|') +
           QStringList{QString::number(AItem.FPKSkupina), QString::number(AItem.FPKTrida),
                       Iso(AItem.FDatum)}
               .join(QLatin1Char('|'));
}

QString Describe(const TTridniKnihaZaznamRec &AItem) {
    return QStringList{QString::number(AItem.PKTridniKniha()),
                       QString::number(AItem.PKSkupina()),
                       Iso(AItem.Datum()),
                       QString::number(AItem.PKHodina()),
                       QString::number(AItem.PKTrida()),
                       QString::number(AItem.PKKlasSkupina()),
                       QString::number(AItem.PKPredmet()),
                       QString::number(AItem.PKUcitel()),
                       QString::number(AItem.Poradi()),
                       AItem.Tema(),
                       QString::number(AItem.Vyuka()),
                       AItem.Poznamka(),
                       AItem.Zapisnik(),
                       QString::number(AItem.Akce())}
        .join(QLatin1Char('|'));
}

QString Describe(const TTridniKnihaTemaRec &AItem) {
    return Iso(AItem.Datum()) + QLatin1Char('|') + AItem.Tema();
}

// One class book row with every column set; the day overview, the teacher's day and the
// history share most of the names.
const TValues EntryRow{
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

const QString EntryDescribed = "11|3|21|4|12|Zlomky <a> & \"desetinná\" čísla|3|pozn.|"
                               "řádek 1\r\nřádek 2 <b> &amp; konec|7|AJ1|Angličtina sk. 1";

} // namespace

class TestTridniKnihaRecords : public QObject {
    Q_OBJECT
    std::unique_ptr<TInterface> FCatalogue;

private slots:
    void initTestCase() {
        FCatalogue = ServerCatalogue();
        QVERIFY(FCatalogue != nullptr);
    }

    void requestsCarryTheInputsWithNullsForNone() {
        struct TCase {
            const char *Name;
            std::function<std::unique_ptr<TDataRec>()> Make;
            QStringList Expected;
        };
        const QDate day(2016, 9, 1);
        const QList<TCase> cases{
            {"day of a class book entry",
             [&] {
                 auto rec = std::make_unique<TTridniKnihaPrehledDataRec>();
                 rec->SetPKSkupina(3);
                 rec->SetDatum(day);
                 rec->SetPKTrida(5);
                 rec->SetPKKlasSkupina(7);
                 rec->SetPKTridniKniha(11);
                 return rec;
             },
             {"PK_SKUPINA=3; DATUM=2016-09-01; PK_TRIDA=5; PK_KLAS_SKUPINA=7; PK_ZAZNAM=11"}},
            {"whole day of a class",
             [&] {
                 auto rec = std::make_unique<TTridniKnihaPrehledDataRec>();
                 rec->SetPKSkupina(3);
                 rec->SetDatum(day);
                 rec->SetPKTrida(5);
                 return rec;
             },
             {"PK_SKUPINA=3; DATUM=2016-09-01; PK_TRIDA=5; PK_KLAS_SKUPINA=null; "
              "PK_ZAZNAM=null"}},
            {"day without any input",
             [] { return std::make_unique<TTridniKnihaPrehledDataRec>(); },
             {"PK_SKUPINA=null; DATUM=null; PK_TRIDA=null; PK_KLAS_SKUPINA=null; "
              "PK_ZAZNAM=null"}},
            {"teacher's day",
             [&] {
                 auto rec = std::make_unique<TTridniKnihaDnesVyucujiDataRec>();
                 rec->SetPKUcitel(4);
                 rec->SetDatum(day);
                 return rec;
             },
             {"PK_UCITEL=4; DATUM=2016-09-01"}},
            {"teacher's day without teacher and day",
             [] { return std::make_unique<TTridniKnihaDnesVyucujiDataRec>(); },
             {"PK_UCITEL=null; DATUM=null"}},
            {"entry to edit",
             [] {
                 auto rec = std::make_unique<TTridniKnihaZapisLoadRec>();
                 rec->SetPKTridniKniha(11);
                 return rec;
             },
             {"PK_ZAZNAM=11"}},
            {"entry to edit without key",
             [] { return std::make_unique<TTridniKnihaZapisLoadRec>(); },
             {"PK_ZAZNAM=null"}},
            {"entry saved with every value",
             [] {
                 auto rec = std::make_unique<TTridniKnihaZapisSaveRec>();
                 rec->SetPKTridniKniha(11);
                 rec->SetPoradi(12);
                 rec->SetTema("Zlomky <a> & \"b\"");
                 rec->SetPoznamka("pozn.");
                 rec->SetZapisnik("řádek 1\r\nřádek 2 <b> &amp; konec");
                 rec->SetPKUzivInet(31);
                 rec->SetClient(2);
                 return rec;
             },
             {"PK_ZAZNAM=11; PORADI=12; TEMA=Zlomky <a> & \"b\"; POZNAMKA=pozn.; "
              "ZAPISNIK=řádek 1\r\nřádek 2 <b> &amp; konec; PK_UZIV_INET=31; CLIENT=2"}},
            {"entry saved with empty texts and order 0",
             [] {
                 auto rec = std::make_unique<TTridniKnihaZapisSaveRec>();
                 rec->SetPKTridniKniha(11);
                 rec->SetPKUzivInet(31);
                 rec->SetClient(2);
                 return rec;
             },
             {"PK_ZAZNAM=11; PORADI=null; TEMA=null; POZNAMKA=null; ZAPISNIK=null; "
              "PK_UZIV_INET=31; CLIENT=2"}},
            {"history of a classification group",
             [] {
                 auto rec = std::make_unique<TTridniKnihaHistoriePredmetDataRec>();
                 rec->SetPKPredmet(21);
                 rec->SetPKKlasSkupina(7);
                 return rec;
             },
             {"PK_PREDMET=21; PK_TRIDA=null; PK_KLAS_SKUPINA=7"}},
        };
        for (const TCase &item : cases) {
            const auto rec = item.Make();
            QVERIFY2(SentValues(*FCatalogue, *rec) == item.Expected,
                     qPrintable(QString("%1: %2").arg(item.Name,
                                                      SentValues(*FCatalogue, *rec).join(" / "))));
        }
    }

    void noRequestNoSuccess() {
        TTridniKnihaPrehledDataRec prehled;
        TTridniKnihaDnesVyucujiDataRec dnes;
        TTridniKnihaZapisLoadRec load;
        TTridniKnihaZapisSaveRec save;
        TTridniKnihaHistoriePredmetDataRec historie;
        for (TDataRec *rec :
             std::initializer_list<TDataRec *>{&prehled, &dnes, &load, &save, &historie}) {
            QVERIFY(!rec->DataToRequest(nullptr));
            QVERIFY(!rec->ResponseToData(nullptr));
        }
    }

    void dayOverviewReadsEveryColumnAndNullRows() {
        QStringList missing;
        const auto response = ReceivedRows(*FCatalogue, "TRIDNI_KNIHA_PREHLED_DEN", {},
                                           {EntryRow, {}}, missing, "ZAZNAMY");
        QCOMPARE(missing, QStringList());
        TTridniKnihaPrehledDataRec rec;
        rec.SetPKTrida(6);
        QVERIFY(rec.ResponseToData(response.get()));
        QCOMPARE(rec.PrehledList().Count(), 2);
        QCOMPARE(Describe(*rec.PrehledList()[0]), EntryDescribed);
        QCOMPARE(Describe(*rec.PrehledList()[1]), QString("0|0|0|0|0||0|||0||"));
        QCOMPARE(rec.GetTridniKnihaPrehledRec(11), rec.PrehledList()[0]);
        // Key 0 finds nothing, though the null row has key 0.
        QCOMPARE(rec.GetTridniKnihaPrehledRec(0), nullptr);
        QCOMPARE(rec.GetTridniKnihaPrehledRec(99), nullptr);

        QVERIFY(rec.InitData());
        QCOMPARE(rec.PrehledList().Count(), 0);
        QCOMPARE(rec.PKTrida(), 6);
    }

    void teachersDayReadsEveryColumn() {
        QStringList missing;
        const auto response =
            ReceivedRows(*FCatalogue, "DNES_VYUCUJI", {}, {EntryRow, {}}, missing, "ZAZNAMY");
        QCOMPARE(missing, QStringList());
        TTridniKnihaDnesVyucujiDataRec rec;
        QVERIFY(rec.ResponseToData(response.get()));
        QCOMPARE(rec.PrehledList().Count(), 2);
        QCOMPARE(Describe(*rec.PrehledList()[0]), EntryDescribed + "|5|6|2016-09-01");
        QCOMPARE(Describe(*rec.PrehledList()[1]), QString("0|0|0|0|0||0|||0|||0|0|"));
        QCOMPARE(rec.GetTridniKnihaDnesVyucujiRec(11), rec.PrehledList()[0]);
        QCOMPARE(rec.GetTridniKnihaDnesVyucujiRec(0), nullptr);
    }

    void entryEditorReadsValuesThenTaughtThenSyllabusTopics() {
        const TValues values{{"PORADI", "12"},
                             {"PORADI_NAVRH", "13"},
                             {"TEMA", "Zlomky"},
                             {"POZNAMKA", "pozn."},
                             {"ZAPISNIK", "a\r\nb"}};
        const auto response =
            ReceivedResponse(*FCatalogue, "TK_ZAZNAM_UPRAVIT_LOAD", [&](TResponse &AResponse) {
                QCOMPARE(FillHolder(AResponse, values), QStringList());
                TDataSet &taught = AResponse.GetDataSet("TEMATA_ODUCENA");
                QCOMPARE(FillHolder(taught.AddRow(), {{"DATUM", "2016-09-01"}, {"TEMA", "A"}}),
                         QStringList());
                FillNulls(taught.AddRow());
                TDataSet &syllabus = AResponse.GetDataSet("TEMATA_OSNOVA");
                QCOMPARE(FillHolder(syllabus.AddRow(), {{"TEMA", "Osnova 1"}}), QStringList());
                QCOMPARE(FillHolder(syllabus.AddRow(), {{"TEMA", "Osnova 2"}}), QStringList());
            });
        TTridniKnihaZapisLoadRec rec;
        rec.SetPKTridniKniha(11);
        QVERIFY(rec.ResponseToData(response.get()));
        QCOMPARE(rec.Poradi(), 12);
        QCOMPARE(rec.PoradiNavrh(), 13);
        QCOMPARE(rec.Tema(), QString("Zlomky"));
        QCOMPARE(rec.Poznamka(), QString("pozn."));
        QCOMPARE(rec.Zapisnik(), QString("a\r\nb"));
        QCOMPARE(rec.OducenaTemataList().Count(), 2);
        QCOMPARE(Describe(*rec.OducenaTemataList()[0]), QString("2016-09-01|A"));
        QCOMPARE(Describe(*rec.OducenaTemataList()[1]), QString("|"));
        QCOMPARE(rec.OznovaTemataList().Count(), 2);
        QCOMPARE(Describe(*rec.OznovaTemataList()[0]), QString("|Osnova 1"));
        QCOMPARE(Describe(*rec.OznovaTemataList()[1]), QString("|Osnova 2"));

        QVERIFY(rec.InitData());
        QCOMPARE(rec.PKTridniKniha(), 11);
        QCOMPARE(rec.Poradi(), 0);
        QCOMPARE(rec.PoradiNavrh(), 0);
        QCOMPARE(rec.Tema(), QString());
        QCOMPARE(rec.Zapisnik(), QString());
        QCOMPARE(rec.OducenaTemataList().Count(), 0);
        QCOMPARE(rec.OznovaTemataList().Count(), 0);
    }

    void savedEntryReadsChangedFlag_data() {
        QTest::addColumn<QString>("zmeneno");
        QTest::addColumn<int>("expected");
        QTest::newRow("changed") << "1" << 1;
        QTest::newRow("unchanged") << "0" << 0;
        QTest::newRow("null counts as not saved") << QString() << 0;
    }
    void savedEntryReadsChangedFlag() {
        QFETCH(QString, zmeneno);
        QFETCH(int, expected);
        const auto response =
            ReceivedResponse(*FCatalogue, "TK_ZAZNAM_UPRAVIT_SAVE", [&](TResponse &AResponse) {
                FillHolder(AResponse, {{"ZMENENO", zmeneno}});
            });
        TTridniKnihaZapisSaveRec rec;
        rec.SetTema("keep");
        QVERIFY(rec.ResponseToData(response.get()));
        QCOMPARE(rec.Zmeneno(), expected);
        QVERIFY(rec.InitData());
        QCOMPARE(rec.Zmeneno(), 0);
        QCOMPARE(rec.Tema(), QString("keep"));
    }

    void historyReadsItsKeyColumnPk() {
        QStringList missing;
        const auto response = ReceivedRows(*FCatalogue, "TK_HISTORIE_PREDMET", {}, {EntryRow, {}},
                                           missing, "ZAZNAMY");
        QCOMPARE(missing, QStringList());
        TTridniKnihaHistoriePredmetDataRec rec;
        QVERIFY(rec.ResponseToData(response.get()));
        QCOMPARE(rec.ZaznamyList().Count(), 2);
        QCOMPARE(Describe(*rec.ZaznamyList()[0]),
                 QString("11|5|2016-09-01|3|6|7|21|4|12|Zlomky <a> & \"desetinná\" čísla|3|"
                         "pozn.|řádek 1\r\nřádek 2 <b> &amp; konec|2"));
        QCOMPARE(Describe(*rec.ZaznamyList()[1]), QString("0|0||0|0|0|0|0|0||0|||0"));
        QCOMPARE(rec.GetTridniKnihaZaznamRec(11), rec.ZaznamyList()[0]);
        QCOMPARE(rec.GetTridniKnihaZaznamRec(0), nullptr);
    }

    void displayTexts() {
        struct TCase {
            int Vyuka;
            const char *Text;
        };
        for (const TCase &item :
             {TCase{0, "výuka podle rozvrhu"}, TCase{1, "suplováno odborně"},
              TCase{2, "dozorováno"}, TCase{3, "výuka odpadla"}, TCase{7, ""}, TCase{-1, ""}}) {
            TTridniKnihaPrehledRec entry;
            entry.FVyuka = item.Vyuka;
            TTridniKnihaZaznamRec history;
            history.SetVyuka(item.Vyuka);
            QCOMPARE(entry.GetVyukaStr(), QString::fromUtf8(item.Text));
            QCOMPARE(history.VyukaStr(), QString::fromUtf8(item.Text));
        }

        TTridniKnihaPrehledRec entry;
        QCOMPARE(entry.GetPoradiStr(), QString());
        entry.FPoradi = 12;
        QCOMPARE(entry.GetPoradiStr(), QString("12."));

        const QDate day(2016, 9, 1);
        const QString shortDay = QLocale::system().toString(day, QLocale::ShortFormat);
        QCOMPARE(TTridniKnihaTemaRec(QDate(), "Osnova").DatumStr(), QString());
        QCOMPARE(TTridniKnihaTemaRec(day, "A").DatumStr(), shortDay);

        TTridniKnihaZaznamRec history;
        QCOMPARE(history.DatumStr(), QString());
        QCOMPARE(history.PoradiStr(), QString());
        QCOMPARE(history.AkceStr(), QString());
        history.SetDatum(day);
        history.SetPoradi(3);
        history.SetAkce(-2);
        QCOMPARE(history.DatumStr(), shortDay);
        QCOMPARE(history.PoradiStr(), QString("3."));
        QCOMPARE(history.AkceStr(), QString("-2"));
    }

    void dayAssignCopiesEntriesAsNewObjects() {
        TTridniKnihaPrehledDataRec source;
        source.SetPKSkupina(3);
        source.SetDatum(QDate(2016, 9, 1));
        source.SetPKTrida(5);
        source.SetPKKlasSkupina(7);
        source.SetPKTridniKniha(11);
        QStringList missing;
        const auto response = ReceivedRows(*FCatalogue, "TRIDNI_KNIHA_PREHLED_DEN", {},
                                           {EntryRow, {}, EntryRow}, missing, "ZAZNAMY");
        QVERIFY(source.ResponseToData(response.get()));

        TTridniKnihaPrehledDataRec copy;
        copy.SetPKSkupina(99);
        QVERIFY(copy.Assign(&source));
        QCOMPARE(copy.PKSkupina(), 3);
        QCOMPARE(copy.Datum(), QDate(2016, 9, 1));
        QCOMPARE(copy.PKTrida(), 5);
        QCOMPARE(copy.PKKlasSkupina(), 7);
        QCOMPARE(copy.PKTridniKniha(), 11);
        QCOMPARE(copy.PrehledList().Count(), 3);
        for (int i = 0; i < 3; ++i) {
            QVERIFY(copy.PrehledList()[i] != source.PrehledList()[i]);
            QCOMPARE(Describe(*copy.PrehledList()[i]), Describe(*source.PrehledList()[i]));
        }

        QVERIFY(!copy.Assign(nullptr));
        QCOMPARE(copy.PrehledList().Count(), 3);
        QVERIFY(copy.Assign(&copy));
        QCOMPARE(copy.PrehledList().Count(), 3);

        copy.Clear();
        QCOMPARE(copy.PKSkupina(), 0);
        QVERIFY(!copy.Datum().isValid());
        QCOMPARE(copy.PrehledList().Count(), 0);
    }

    void historyAssignClearsFirst() {
        TTridniKnihaHistoriePredmetDataRec source;
        source.SetPKPredmet(21);
        source.SetPKTrida(6);
        QStringList missing;
        const auto response =
            ReceivedRows(*FCatalogue, "TK_HISTORIE_PREDMET", {}, {EntryRow}, missing, "ZAZNAMY");
        QVERIFY(source.ResponseToData(response.get()));

        TTridniKnihaHistoriePredmetDataRec copy;
        copy.SetPKKlasSkupina(7);
        QVERIFY(copy.Assign(&source));
        QCOMPARE(copy.PKPredmet(), 21);
        QCOMPARE(copy.PKTrida(), 6);
        QCOMPARE(copy.PKKlasSkupina(), 0);
        QCOMPARE(copy.ZaznamyList().Count(), 1);
        QVERIFY(copy.ZaznamyList()[0] != source.ZaznamyList()[0]);
        QCOMPARE(Describe(*copy.ZaznamyList()[0]), Describe(*source.ZaznamyList()[0]));

        QVERIFY(!copy.Assign(nullptr));
        QCOMPARE(copy.PKPredmet(), 0);
        QCOMPARE(copy.ZaznamyList().Count(), 0);

        TTridniKnihaZaznamRec entry;
        QVERIFY(entry.Assign(source.ZaznamyList()[0]));
        QCOMPARE(Describe(entry), Describe(*source.ZaznamyList()[0]));
        QCOMPARE(Describe(*entry.Duplicate()), Describe(entry));
        QVERIFY(!entry.Assign(nullptr));
        QCOMPARE(Describe(entry), QString("0|0||0|0|0|0|0|0||0|||0"));
    }

    void teachersDayEntryDuplicatesAsAnEntry() {
        TTridniKnihaDnesVyucujiRec entry;
        entry.FPKTridniKniha = 11;
        entry.FTema = "T";
        entry.FPKTrida = 6;
        const std::unique_ptr<TTridniKnihaPrehledRec> copy = entry.Duplicate();
        QCOMPARE(Describe(*copy), Describe(static_cast<const TTridniKnihaPrehledRec &>(entry)));
        QVERIFY(dynamic_cast<TTridniKnihaDnesVyucujiRec *>(copy.get()) == nullptr);
        QVERIFY(!copy->Assign(nullptr));
        QCOMPARE(copy->FPKTridniKniha, 11);
        copy->Clear();
        QCOMPARE(Describe(*copy), QString("0|0|0|0|0||0|||0||"));
    }
};

QTEST_GUILESS_MAIN(TestTridniKnihaRecords)
#include "TestClassBookRecords.moc"
