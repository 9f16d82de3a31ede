/*
 * Exercises the containers that hold method parameters: DataHolder lookups, DataSet rows and the
 * read cursor, DataSource, and Request and Response duplication, completeness checks and XML
 * output. pupilsDataSet builds the shared fixture, a dataset whose own parameters act as column
 * declarations and whose rows are filled copies of them. Each slot builds its own objects, so no
 * state carries from one slot to the next.
 */
#include "protocol/Request.h"
#include "protocol/Response.h"

#include <QtTest>

namespace {
// Keeps the chained addParam calls short; addParam takes the parameter as a unique_ptr, so the
// holder owns it.
std::unique_ptr<MethodParam> param(const QString &name, ParamType type) {
    return std::make_unique<MethodParam>(name, type);
}

// A dataset ZACI with the columns PK_ZAK (INT) and JMENO (STRING) and rows rows.
std::unique_ptr<DataSet> pupilsDataSet(int rows) {
    auto dataSet = DataSet::createDataSet("ZACI");
    dataSet->addParam(param("PK_ZAK", mptInt)).addParam(param("JMENO", mptString));
    // Row i gets key i + 1, so pupilsDataSet(3) yields keys 1, 2 and 3 in insertion order, which
    // readingLoopAndEnd relies on.
    for (int i = 0; i < rows; ++i) {
        DataHolder &row = dataSet->addRow();
        row.param("PK_ZAK").setInt(i + 1);
        row.param("JMENO").setString(QStringLiteral("Žák %1").arg(i + 1));
    }
    return dataSet;
}

// Returns the MethodParamError message, or an empty string when the action does not throw, so
// comparing against an expected message fails on an unexpected success.
QString notFound(const std::function<void()> &action) {
    try {
        action();
    } catch (const MethodParamError &e) {
        return e.message();
    }
    return QString();
}
} // namespace

class TestDataHolders : public QObject {
    Q_OBJECT
private slots:
    void lookupIsExactAndFirst() {
        DataHolder holder;
        // Two parameters may share a name; lookup returns the first one added, here the INT one,
        // and compares names case-sensitively.
        holder.addParam(param("PK_ZAZNAM", mptInt)).addParam(param("PK_ZAZNAM", mptString));
        QCOMPARE(holder.param("PK_ZAZNAM").type(), mptInt);
        QCOMPARE(notFound([&] { holder.param("pk_zaznam"); }),
                 QString("Parameter 'pk_zaznam' not found"));

        DataSource source;
        // The second ZACI dataset is shadowed: lookup by name yields the first one, which has one
        // row.
        source.addDataSet(pupilsDataSet(1)).addDataSet(pupilsDataSet(2));
        QCOMPARE(source.dataSet("ZACI").rowCount(), 1);
        QCOMPARE(notFound([&] { source.dataSet("zaci"); }), QString("Dataset 'zaci' not found"));
    }

    void rowsAreFreshDuplicatesOfTheColumns() {
        auto dataSet = pupilsDataSet(0);
        // A new row carries one empty parameter per column, separate from the column objects, and
        // a later addRow starts empty again even after an earlier row was filled.
        DataHolder &row = dataSet->addRow();
        QCOMPARE(row.paramList().count(), 2);
        QVERIFY(row.param("PK_ZAK").isEmpty());
        row.param("PK_ZAK").setInt(5);
        QVERIFY(dataSet->param("PK_ZAK").isEmpty()); // the column itself stays untouched
        QVERIFY(dataSet->addRow().param("PK_ZAK").isEmpty());
    }

    void cursorWithoutRows() {
        auto dataSet = pupilsDataSet(0);
        // With no rows the cursor reports the end both before and after moveToFirst, and row() and
        // next() return nullptr instead of failing.
        QVERIFY(dataSet->endOfDataSet());
        QCOMPARE(dataSet->row(), nullptr);
        QCOMPARE(dataSet->next(), nullptr);
        dataSet->moveToFirst();
        QVERIFY(dataSet->endOfDataSet());
        QCOMPARE(dataSet->next(), nullptr);
    }

    void readingLoopAndEnd() {
        auto dataSet = pupilsDataSet(3);
        QVERIFY(dataSet->endOfDataSet()); // -1 until moveToFirst
        QList<int> keys;
        dataSet->moveToFirst();
        // The reading loop is moveToFirst, then row() until endOfDataSet, advancing with next();
        // next() past the end keeps returning nullptr.
        while (!dataSet->endOfDataSet()) {
            keys << dataSet->row()->param("PK_ZAK").asInt();
            dataSet->next();
        }
        QCOMPARE(keys, (QList<int>{1, 2, 3}));
        QCOMPARE(dataSet->next(), nullptr);
        QCOMPARE(dataSet->next(), nullptr);
        QVERIFY(dataSet->endOfDataSet());

        // A row added after reading does not move the cursor.
        dataSet->reset();
        // After reset and one next(), row() is the second row (key 2), and the addRow that follows
        // appends a fourth row without shifting it.
        dataSet->next();
        dataSet->addRow();
        QCOMPARE(dataSet->row()->param("PK_ZAK").asInt(), 2);
        QCOMPARE(dataSet->rowCount(), 4);
    }

    // The cursor starts before the first row: a moveToNext from there reaches row 0.
    void moveToNextFromTheStart() {
        auto dataSet = pupilsDataSet(2);
        // From the initial position the first next() yields nullptr, and the second yields the row
        // with key 1.
        QCOMPARE(dataSet->next(), nullptr);
        QCOMPARE(dataSet->next()->param("PK_ZAK").asInt(), 1);
    }

    void verifyFilled() {
        auto dataSet = pupilsDataSet(2);
        QCOMPARE(dataSet->verifyFilled(), nullptr); // the columns are never looked at
        DataHolder &third = dataSet->addRow();
        // Null counts as filled, so the first unfilled parameter in the third row is JMENO.
        third.param("PK_ZAK").setNull();
        QCOMPARE(dataSet->verifyFilled(), &third.param("JMENO"));

        Request request("ULOZIT");
        request.addParam(param("PK_ZAK", mptInt));
        QCOMPARE(request.verifyFilled(), &request.param("PK_ZAK"));
        DataSet *raw = dataSet.get();
        request.addDataSet(std::move(dataSet));
        // Datasets are checked before the request's own parameters.
        QCOMPARE(request.verifyFilled(), &raw->rowList()[2]->param("JMENO"));
        // An empty string also counts as filled, so the check moves on to the request's own
        // PK_ZAK.
        raw->rowList()[2]->param("JMENO").setString("");
        QCOMPARE(request.verifyFilled(), &request.param("PK_ZAK"));
        request.param("PK_ZAK").setNull();
        QCOMPARE(request.verifyFilled(), nullptr);
    }

    void duplicatesAreEmptyAndLoseTheAuthority() {
        Request request("SEZNAM_ZNAMEK");
        request.setAuthority("TOKEN");
        request.addParam(param("PK_SLOUPEC", mptInt));
        request.param("PK_SLOUPEC").setInt(3);
        request.addDataSet(pupilsDataSet(2));
        // The copy keeps the name and structure: parameters without values, datasets with their
        // column declarations but no rows, and no authority.
        const auto copy = request.duplicate();
        QCOMPARE(copy->name(), QString("SEZNAM_ZNAMEK"));
        QCOMPARE(copy->authority(), QString());
        QVERIFY(copy->param("PK_SLOUPEC").isEmpty());
        QCOMPARE(copy->dataSetList().count(), 1);
        const DataSet &pupils = copy->dataSet("ZACI");
        QCOMPARE(pupils.rowCount(), 0);
        // asXml(false) writes only declarations with types, which is the same form used for the
        // request's own parameters.
        QCOMPARE(pupils.asXml(false), QString("<dataset name=\"ZACI\"><param name=\"PK_ZAK\" "
                                              "type=\"INT\"/><param name=\"JMENO\" "
                                              "type=\"STRING\"/></dataset>"));

        Response response("SEZNAM_ZNAMEK");
        response.addDataSet(pupilsDataSet(1));
        QCOMPARE(response.duplicate()->dataSet("ZACI").rowCount(), 0);
    }

    void fragments() {
        // With true, values and rows are written: an empty request gives an empty string, and a
        // dataset without rows gives an empty dataset element.
        QCOMPARE(Request("X").asXml(true), QString());
        QCOMPARE(pupilsDataSet(0)->asXml(true), QString("<dataset name=\"ZACI\"></dataset>"));

        Request request("X");
        request.addParam(param("PK", mptInt));
        request.param("PK").setInt(9);
        auto notes = DataSet::createDataSet("POZN");
        notes->addParam(param("TEXT", mptString));
        notes->addRow().param("TEXT").setString("a<b");
        request.addDataSet(std::move(notes));
        // The default section style puts a quote before the CDATA close and SectionStyle::Standard
        // leaves it out; the false form drops rows and values and adds types instead.
        QCOMPARE(request.asXml(true),
                 QString("<param name=\"PK\">9</param><dataset name=\"POZN\"><row><param "
                         "name=\"TEXT\"><![CDATA[a<b\"]]></param></row></dataset>"));
        QCOMPARE(request.asXml(true, SectionStyle::Standard),
                 QString("<param name=\"PK\">9</param><dataset name=\"POZN\"><row><param "
                         "name=\"TEXT\"><![CDATA[a<b]]></param></row></dataset>"));
        QCOMPARE(request.asXml(false),
                 QString("<param name=\"PK\" type=\"INT\"/><dataset name=\"POZN\"><param "
                         "name=\"TEXT\" type=\"STRING\"/></dataset>"));
    }
};

QTEST_GUILESS_MAIN(TestDataHolders)
#include "TestDataHolders.moc"
