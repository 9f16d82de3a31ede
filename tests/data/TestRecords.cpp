/*
 * Tests the conventions shared by method records and several concrete records. Optional setters
 * send empty values as null, and guarded readers turn null back into empty values while still
 * checking name and type. The dataset reader and writer map rows to an OwningList, and the school
 * options, login and user records and UserAccess build on them. A private catalogue with
 * TEST_RADKY supplies every parameter type without depending on a server method, and the server
 * catalogue covers the real records. SchoolOptions and UserAccess are found in g_schoolOptions and
 * g_userAccess while alive, which the tests check on construction and destruction.
 */
#include "data/LoginQueries.h"
#include "data/MethodRecord.h"
#include "data/SchoolOptions.h"
#include "data/SchoolQueries.h"
#include "data/UserAccess.h"
#include "protocol/ProtocolReader.h"
#include "support/Catalogue.h"

#include <QtTest>

#include <limits>

namespace {

// Item type for the dataset reader and writer tests, matching the two RADKY columns of TEST_RADKY.
struct DayOverviewLine {
    int recordKey = 0;
    QString text;
};

// Sets every parameter LoginCall reads from PRIHLASIT_UZIVATELE; PK_DATA is fixed at 31, which
// later checks expect as dataKey and staffMemberKey.
void fillLogin(Response &response, int userKey, const QString &type, int ticket) {
    response.param("OPERACE").setInt(1);
    response.param("PK_UZIV_INET").setInt(userKey);
    response.param("TYP_UZIVATELE").setString(type);
    response.param("PK_DATA").setInt(31);
    response.param("JIZDENKA").setInt(ticket);
}

// A method the server does not have: a request and a response each with parameters of every
// type and a dataset, for the conventions that every record follows.
std::unique_ptr<MethodCatalogue> testMethods() {
    // readEntity parses the interface description into the catalogue; initTestCase then confirms
    // that TEST_RADKY can be found.
    auto methods = std::make_unique<MethodCatalogue>();
    ProtocolReader reader;
    reader.readEntity(*methods, QStringLiteral(R"(<?xml version="1.0" encoding="utf-8"?>
<tarvel version="3.1.0">
  <head><response>INTERFACE</response></head>
  <body>
    <method name="TEST_RADKY" authority="required">
      <request>
        <param name="POZNAMKA" type="STRING"/>
        <param name="DATUM" type="DATE"/>
        <dataset name="RADKY">
          <param name="PK_ZAZNAM" type="INT"/>
          <param name="TEXT" type="TEXT"/>
        </dataset>
      </request>
      <response>
        <param name="CAS" type="TIME"/>
        <param name="ZMENENO" type="STAMP"/>
        <param name="PLATNE" type="BOOL"/>
        <dataset name="RADKY">
          <param name="PK_ZAZNAM" type="INT"/>
          <param name="TEXT" type="TEXT"/>
        </dataset>
      </response>
    </method>
  </body>
</tarvel>
)"));
    return methods;
}

} // namespace

class TestRecords : public QObject {
    Q_OBJECT
    std::unique_ptr<MethodCatalogue> m_catalogue;
    std::unique_ptr<MethodCatalogue> m_testMethods;

private slots:
    void initTestCase() {
        m_catalogue = serverCatalogue();
        m_testMethods = testMethods();
        QVERIFY(m_testMethods->findMethod("TEST_RADKY") != nullptr);
    }

    // --- conventions shared by every record ---

    void baseRecordDoesNothingAndSucceeds() {
        // A bare MethodRecord has no method name and succeeds at every step, even on null, whereas
        // the concrete records below reject null.
        MethodRecord rec;
        QCOMPARE(rec.methodName(), QString());
        QVERIFY(rec.initData());
        QVERIFY(rec.dataToRequest(nullptr));
        QVERIFY(rec.responseToData(nullptr));
    }

    void optionalValuesGoOutAsNull() {
        const auto request = requestOf(*m_testMethods, "TEST_RADKY");
        MethodParam &note = request->param("POZNAMKA");
        MethodParam &day = request->param("DATUM");
        // An empty string and an invalid date both become null; setting real values afterwards
        // clears the null again.
        setOptionalString(note, QString());
        setOptionalDate(day, QDate());
        QVERIFY(note.isNull());
        QVERIFY(day.isNull());
        setOptionalString(note, "text");
        setOptionalDate(day, QDate(2024, 2, 29));
        QVERIFY(!note.isNull());
        QCOMPARE(note.asString(), QString("text"));
        QCOMPARE(day.asDate(), QDate(2024, 2, 29));

        const auto user = requestOf(*m_catalogue, "INFORMACE_UZIVATEL");
        MethodParam &key = user->param("PK_PRACOVNIK");
        // Only 0 counts as absent for a key; -7 goes out as a value.
        setOptionalKey(key, 0);
        QVERIFY(key.isNull());
        setOptionalKey(key, -7);
        QVERIFY(!key.isNull());
        QCOMPARE(key.asInt(), -7);
    }

    void guardedReadsGiveEmptyValuesForNull() {
        const auto nulls = receivedResponse(*m_testMethods, "TEST_RADKY", [](Response &response) {
            response.param("CAS").setNull();
            response.param("ZMENENO").setNull();
            response.param("PLATNE").setNull();
        });
        // Null reads give a default QTime, a default QDateTime and false, without throwing.
        QCOMPARE(readTime(*nulls, "CAS"), QTime());
        QCOMPARE(readStamp(*nulls, "ZMENENO"), QDateTime());
        QCOMPARE(readBool(*nulls, "PLATNE"), false);

        const QDateTime stamp(QDate(2025, 3, 4), QTime(7, 55, 1));
        const auto values = receivedResponse(*m_testMethods, "TEST_RADKY", [&](Response &response) {
            response.param("CAS").setTime(QTime(13, 5, 9));
            response.param("ZMENENO").setStamp(stamp);
            response.param("PLATNE").setBool(true);
        });
        QCOMPARE(readTime(*values, "CAS"), QTime(13, 5, 9));
        QCOMPARE(readStamp(*values, "ZMENENO"), stamp);
        QCOMPARE(readBool(*values, "PLATNE"), true);
    }

    void guardedReadsStillCheckNameAndType() {
        const auto response = receivedResponse(*m_catalogue, "AKTUALNI_SEZONA", [](Response &r) {
            r.param("SKOLNI_ROK").setString("2025");
            r.param("POLOLETI").setNull();
        });
        // The guard covers null only: reading a string as int still throws MethodParamError, and
        // so does an unknown name, with a message naming it.
        QVERIFY_THROWS_EXCEPTION(MethodParamError, readInt(*response, "SKOLNI_ROK"));
        try {
            readString(*response, "NEEXISTUJE");
            QFAIL("a missing parameter must fail");
        } catch (const MethodParamError &e) {
            QCOMPARE(e.message(), QString("Parameter 'NEEXISTUJE' not found"));
        }
    }

    void datasetReaderReplacesTheListInRowOrder() {
        const auto response = receivedResponse(*m_testMethods, "TEST_RADKY", [](Response &r) {
            r.param("CAS").setNull();
            r.param("ZMENENO").setNull();
            r.param("PLATNE").setNull();
            DataSet &rows = r.dataSet("RADKY");
            for (int key : {3, 1, 2}) {
                DataHolder &row = rows.addRow();
                row.param("PK_ZAZNAM").setInt(key);
                if (key == 1)
                    row.param("TEXT").setNull();
                else
                    row.param("TEXT").setText(QString("řádek %1").arg(key));
            }
        });
        // Starts with one stale item so the test shows that readDataSet replaces the list rather
        // than appending to it.
        OwningList<DayOverviewLine> list;
        list.add(std::make_unique<DayOverviewLine>());
        const auto read = [](DataRow &row, DayOverviewLine &item) {
            item.recordKey = readInt(row, "PK_ZAZNAM");
            item.text = readText(row, "TEXT");
        };
        // The list keeps the server's row order 3, 1, 2 unsorted, and row 1's null TEXT reads as
        // an empty string.
        QVERIFY(readDataSet(*response, "RADKY", list, read));
        QCOMPARE(list.count(), 3);
        QCOMPARE(list[0]->recordKey, 3);
        QCOMPARE(list[0]->text, QString("řádek 3"));
        QCOMPARE(list[1]->recordKey, 1);
        QCOMPARE(list[1]->text, QString());
        QCOMPARE(list[2]->recordKey, 2);

        // An unknown dataset throws before touching the list, which still holds the three rows
        // read above.
        try {
            readDataSet(*response, "ZADNE", list, read);
            QFAIL("a missing dataset must fail");
        } catch (const MethodParamError &e) {
            QCOMPARE(e.message(), QString("Dataset 'ZADNE' not found"));
        }
        QCOMPARE(list.count(), 3);
    }

    void datasetWriterAddsOneRowPerItem() {
        const auto request = requestOf(*m_testMethods, "TEST_RADKY");
        OwningList<DayOverviewLine> list;
        for (int key : {5, 4}) {
            auto item = std::make_unique<DayOverviewLine>();
            item->recordKey = key;
            item->text = QString("t%1").arg(key);
            list.add(std::move(item));
        }
        const auto write = [](const DayOverviewLine &item, DataHolder &row) {
            setOptionalKey(row.param("PK_ZAZNAM"), item.recordKey);
            row.param("TEXT").setText(item.text);
        };
        // One request row per list item, in list order, so row 0 carries key 5 and row 1 text t4.
        QVERIFY(writeDataSet(*request, "RADKY", list, write));
        const DataSet &rows = request->dataSet("RADKY");
        QCOMPARE(rows.rowCount(), 2);
        QCOMPARE(rows.rowList()[0]->param("PK_ZAZNAM").asInt(), 5);
        QCOMPARE(rows.rowList()[1]->param("TEXT").asText(), QString("t4"));

        // A null entry makes writeDataSet return false, and the rows written for the two items
        // before it stay in the request.
        list.add(nullptr);
        const auto second = requestOf(*m_testMethods, "TEST_RADKY");
        QVERIFY(!writeDataSet(*second, "RADKY", list, write));
        QCOMPARE(second->dataSet("RADKY").rowCount(), 2);
    }

    // --- school and school year ---

    void schoolRecordsReadValuesAndNulls_data() {
        // Runs the school test once with filled values and once with every parameter null.
        QTest::addColumn<bool>("nulls");
        QTest::newRow("values") << false;
        QTest::newRow("nulls") << true;
    }
    void schoolRecordsReadValuesAndNulls() {
        QFETCH(bool, nulls);
        const auto school = receivedResponse(*m_catalogue, "INFORMACE_SKOLA", [&](Response &r) {
            for (const char *name : {"NAZEV", "ADRESA"})
                nulls ? r.param(name).setNull() : r.param(name).setString(name);
        });
        const auto year = receivedResponse(*m_catalogue, "AKTUALNI_SEZONA", [&](Response &r) {
            nulls ? r.param("SKOLNI_ROK").setNull() : r.param("SKOLNI_ROK").setString("2025/26");
            nulls ? r.param("POLOLETI").setNull() : r.param("POLOLETI").setInt(2);
        });
        SchoolOptions options;
        // Constructing SchoolOptions makes it the global instance that g_schoolOptions points to.
        QCOMPARE(g_schoolOptions, &options);
        QVERIFY(options.schoolInfo()->responseToData(school.get()));
        QVERIFY(options.schoolYearQuery()->responseToData(year.get()));
        QCOMPARE(options.schoolName(), nulls ? QString() : QString("NAZEV"));
        QCOMPARE(options.schoolAddress(), nulls ? QString() : QString("ADRESA"));
        QCOMPARE(options.schoolYear(), nulls ? QString() : QString("2025/26"));
        QCOMPARE(options.halfYear(), nulls ? 0 : 2);
        // halfYearStr is the half-year as text (2 gives "2"), and a null half-year gives 0 and an
        // empty string.
        QCOMPARE(options.halfYearStr(), nulls ? QString() : QString("2"));

        // A null response is refused by the school record.
        QVERIFY(!options.schoolInfo()->responseToData(nullptr));
        // initData on the year query resets the half-year, so its text form is empty again.
        QVERIFY(options.schoolYearQuery()->initData());
        QCOMPARE(options.halfYearStr(), QString());
    }

    void optionsInstanceIsReleased() {
        { SchoolOptions options; }
        // Leaving the scope destroys the options and clears the global pointer.
        QCOMPARE(g_schoolOptions, nullptr);
    }

    // --- login ---

    void loginRequestCarriesEveryInput() {
        LoginCall rec;
        rec.setMark("novak");
        rec.setPassword("tajné heslo");
        rec.setActivationKey("DEMO7077");
        rec.setUserTypes("P");
        rec.setAddressMAC("00-11-22-33-44-55");
        rec.setLoginType("H");
        rec.setClientType(2);
        const auto request = requestOf(*m_catalogue, "PRIHLASIT_UZIVATELE");
        QVERIFY(rec.dataToRequest(request.get()));
        QCOMPARE(request->param("ZNACKA").asString(), QString("novak"));
        QCOMPARE(request->param("HESLO").asString(), QString("tajné heslo"));
        QCOMPARE(request->param("AKTIVACNI_KLIC").asString(), QString("DEMO7077"));
        QCOMPARE(request->param("TYPY_UZIVATELU").asString(), QString("P"));
        QCOMPARE(request->param("ADRESA_MAC").asString(), QString("00-11-22-33-44-55"));
        QCOMPARE(request->param("TYP_PRIHLASENI").asString(), QString("H"));
        QCOMPARE(request->param("TYP_KLIENTA").asInt(), 2);
        // verifyFilled returning nullptr means that every request parameter was set by
        // dataToRequest.
        QVERIFY(request->verifyFilled() == nullptr);
        QVERIFY(!rec.dataToRequest(nullptr));

        // initData clears all login inputs, strings to empty and the client type to 0.
        QVERIFY(rec.initData());
        QCOMPARE(rec.mark(), QString());
        QCOMPARE(rec.password(), QString());
        QCOMPARE(rec.clientType(), 0);
    }

    void loginAuthorization_data() {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("ticket");
        QTest::addColumn<bool>("authorized");
        // Authorized only when user key, user type and ticket are all present; a negative ticket
        // counts as present, 0 or an empty type do not.
        QTest::newRow("accepted") << 5 << "P" << 7 << true;
        QTest::newRow("negative ticket accepted") << 5 << "P" << -7 << true;
        QTest::newRow("no user kind") << 5 << "" << 7 << false;
        QTest::newRow("no user") << 0 << "P" << 7 << false;
        QTest::newRow("no ticket") << 5 << "P" << 0 << false;
        QTest::newRow("refused") << 0 << "" << 0 << false;
    }
    void loginAuthorization() {
        QFETCH(int, user);
        QFETCH(QString, kind);
        QFETCH(int, ticket);
        QFETCH(bool, authorized);
        const auto response =
            receivedResponse(*m_catalogue, "PRIHLASIT_UZIVATELE",
                             [&](Response &r) { fillLogin(r, user, kind, ticket); });
        LoginCall rec;
        QVERIFY(rec.responseToData(response.get()));
        QCOMPARE(rec.isAuthorized(), authorized);
        // Every answer value is kept whether or not the login is authorized.
        QCOMPARE(rec.operation(), 1);
        QCOMPARE(rec.userKey(), user);
        QCOMPARE(rec.userType(), kind);
        QCOMPARE(rec.dataKey(), 31);
        QCOMPARE(rec.ticket(), ticket);
    }

    void loginAnswerIsReadUnguarded_data() {
        QTest::addColumn<QString>("nullParam");
        QTest::addColumn<bool>("fails");
        // Integer answer parameters are read without the null guard, so a null one throws; a null
        // TYP_UZIVATELE reads as empty and just fails authorization.
        QTest::newRow("OPERACE") << "OPERACE" << true;
        QTest::newRow("PK_UZIV_INET") << "PK_UZIV_INET" << true;
        QTest::newRow("PK_DATA") << "PK_DATA" << true;
        QTest::newRow("JIZDENKA") << "JIZDENKA" << true;
        QTest::newRow("TYP_UZIVATELE reads empty") << "TYP_UZIVATELE" << false;
    }
    void loginAnswerIsReadUnguarded() {
        QFETCH(QString, nullParam);
        QFETCH(bool, fails);
        const auto response =
            receivedResponse(*m_catalogue, "PRIHLASIT_UZIVATELE", [&](Response &r) {
                fillLogin(r, 5, "P", 7);
                r.param(nullParam).setNull();
            });
        LoginCall rec;
        if (fails) {
            QVERIFY_THROWS_EXCEPTION(MethodParamError, rec.responseToData(response.get()));
        } else {
            QVERIFY(rec.responseToData(response.get()));
            QCOMPARE(rec.userType(), QString());
            QVERIFY(!rec.isAuthorized());
        }
    }

    void userRecordSendsItsKeyAsOptional() {
        UserInfoQuery rec;
        const auto request = requestOf(*m_catalogue, "INFORMACE_UZIVATEL");
        QVERIFY(rec.dataToRequest(request.get()));
        // The default key 0 goes out as null; after setting 31 the same request carries the value.
        QVERIFY(request->param("PK_PRACOVNIK").isNull());
        rec.setStaffMemberKey(31);
        QVERIFY(rec.dataToRequest(request.get()));
        QCOMPARE(request->param("PK_PRACOVNIK").asInt(), 31);

        const auto response = receivedResponse(*m_catalogue, "INFORMACE_UZIVATEL", [](Response &r) {
            r.param("ZKRATKA").setString("Nov");
            // A null full name is read through the guard and becomes an empty string.
            r.param("CELE_JMENO").setNull();
        });
        QVERIFY(rec.responseToData(response.get()));
        QCOMPARE(rec.abbrev(), QString("Nov"));
        QCOMPARE(rec.fullName(), QString());
        QVERIFY(rec.initData());
        QCOMPARE(rec.staffMemberKey(), 0);
        QCOMPARE(rec.abbrev(), QString());
    }

    // --- the logged-in user ---

    void ticketComesBackWhateverTheMark_data() {
        QTest::addColumn<int>("ticket");
        // Tickets at and near both ends of int and of either sign; UserAccess must give back
        // exactly the same int for each.
        constexpr int max = std::numeric_limits<int>::max();
        constexpr int min = std::numeric_limits<int>::min();
        QTest::newRow("ordinary") << 123456;
        QTest::newRow("negative") << -123456;
        QTest::newRow("minus one") << -1;
        QTest::newRow("sum wraps past the largest") << max - 1000;
        QTest::newRow("largest") << max;
        QTest::newRow("smallest") << min;
        QTest::newRow("multiple of 1024") << 1024 * 1000;
    }
    void ticketComesBackWhateverTheMark() {
        QFETCH(int, ticket);
        const auto response = receivedResponse(*m_catalogue, "PRIHLASIT_UZIVATELE",
                                               [&](Response &r) { fillLogin(r, 5, "P", ticket); });
        LoginCall login;
        QVERIFY(login.responseToData(response.get()));
        UserAccess access;
        QCOMPARE(g_userAccess, &access);
        // Every assignment draws a new mark; the ticket must survive all of them.
        for (int i = 0; i < 200; ++i) {
            QVERIFY(access.assignLogin(&login));
            QCOMPARE(access.ticket(), ticket);
        }
        QCOMPARE(access.userKey(), 5);
        QCOMPARE(access.userType(), QString("P"));
        // The staff member key is expected to equal PK_DATA, which fillLogin fixes at 31.
        QCOMPARE(access.staffMemberKey(), 31);
    }

    void userAccessLifecycle() {
        const auto response = receivedResponse(*m_catalogue, "PRIHLASIT_UZIVATELE",
                                               [](Response &r) { fillLogin(r, 5, "P", 77); });
        LoginCall login;
        QVERIFY(login.responseToData(response.get()));
        UserInfoQuery user;
        const auto names = receivedResponse(*m_catalogue, "INFORMACE_UZIVATEL", [](Response &r) {
            r.param("ZKRATKA").setString("Nov");
            r.param("CELE_JMENO").setString("Jana Nováková");
        });
        QVERIFY(user.responseToData(names.get()));

        auto access = std::make_unique<UserAccess>();
        // A fresh UserAccess starts with ticket 0, before any login is assigned.
        QCOMPARE(access->ticket(), 0);
        QVERIFY(access->assignLogin(&login));
        QVERIFY(access->assignUser(&user));
        // assignUser takes the names from the user record on top of the assigned login.
        QCOMPARE(access->fullName(), QString("Jana Nováková"));

        // No user record: only the names go.
        QVERIFY(!access->assignUser(nullptr));
        QCOMPARE(access->abbrev(), QString());
        QCOMPARE(access->fullName(), QString());
        QCOMPARE(access->userKey(), 5);
        QCOMPARE(access->ticket(), 77);

        // No login record: everything goes.
        QVERIFY(access->assignUser(&user));
        QVERIFY(!access->assignLogin(nullptr));
        QCOMPARE(access->userKey(), 0);
        QCOMPARE(access->ticket(), 0);
        QCOMPARE(access->fullName(), QString());

        QVERIFY(access->assignLogin(&login));
        // initUserData clears the login data even after a successful assignLogin, ticket included.
        QVERIFY(access->initUserData());
        QCOMPARE(access->userKey(), 0);
        QCOMPARE(access->userType(), QString());
        QCOMPARE(access->staffMemberKey(), 0);
        QCOMPARE(access->ticket(), 0);
        // Destroying the instance clears g_userAccess.
        access.reset();
        QCOMPARE(g_userAccess, nullptr);
    }
};

QTEST_GUILESS_MAIN(TestRecords)
#include "TestRecords.moc"
