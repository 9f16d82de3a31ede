#include "protocol/Request.h"
#include "protocol/Response.h"

#include <QtTest>

namespace {
std::unique_ptr<TMethodParam> Param(const QString &AName, TMethodParamType AType) {
    return std::make_unique<TMethodParam>(AName, AType);
}

// A dataset ZACI with the columns PK_ZAK (INT) and JMENO (STRING) and ARows rows.
std::unique_ptr<TDataSet> Pupils(int ARows) {
    auto dataSet = TDataSet::CreateDataSet("ZACI");
    dataSet->AddParam(Param("PK_ZAK", mptInt)).AddParam(Param("JMENO", mptString));
    for (int i = 0; i < ARows; ++i) {
        TDataHolder &row = dataSet->AddRow();
        row.GetParam("PK_ZAK").SetInt(i + 1);
        row.GetParam("JMENO").SetString(QStringLiteral("Žák %1").arg(i + 1));
    }
    return dataSet;
}

QString NotFound(const std::function<void()> &AAction) {
    try {
        AAction();
    } catch (const EMethodParamException &e) {
        return e.Message();
    }
    return QString();
}
} // namespace

class TestDataHolders : public QObject {
    Q_OBJECT
private slots:
    void lookupIsExactAndFirst() {
        TDataHolder holder;
        holder.AddParam(Param("PK_ZAZNAM", mptInt)).AddParam(Param("PK_ZAZNAM", mptString));
        QCOMPARE(holder.GetParam("PK_ZAZNAM").GetType(), mptInt);
        QCOMPARE(NotFound([&] { holder.GetParam("pk_zaznam"); }),
                 QString("Parameter 'pk_zaznam' not found"));

        TDataSource source;
        source.AddDataSet(Pupils(1)).AddDataSet(Pupils(2));
        QCOMPARE(source.GetDataSet("ZACI").GetRowCount(), 1);
        QCOMPARE(NotFound([&] { source.GetDataSet("zaci"); }), QString("Dataset 'zaci' not found"));
    }

    void rowsAreFreshDuplicatesOfTheColumns() {
        auto dataSet = Pupils(0);
        TDataHolder &row = dataSet->AddRow();
        QCOMPARE(row.GetParamList().Count(), 2);
        QVERIFY(row.GetParam("PK_ZAK").IsEmpty());
        row.GetParam("PK_ZAK").SetInt(5);
        QVERIFY(dataSet->GetParam("PK_ZAK").IsEmpty()); // the column itself stays untouched
        QVERIFY(dataSet->AddRow().GetParam("PK_ZAK").IsEmpty());
    }

    void cursorWithoutRows() {
        auto dataSet = Pupils(0);
        QVERIFY(dataSet->EndOfDataSet());
        QCOMPARE(dataSet->GetRow(), nullptr);
        QCOMPARE(dataSet->Next(), nullptr);
        dataSet->MoveToFirst();
        QVERIFY(dataSet->EndOfDataSet());
        QCOMPARE(dataSet->Next(), nullptr);
    }

    void readingLoopAndEnd() {
        auto dataSet = Pupils(3);
        QVERIFY(dataSet->EndOfDataSet()); // -1 until MoveToFirst
        QList<int> keys;
        dataSet->MoveToFirst();
        while (!dataSet->EndOfDataSet()) {
            keys << dataSet->GetRow()->GetParam("PK_ZAK").AsInt();
            dataSet->Next();
        }
        QCOMPARE(keys, (QList<int>{1, 2, 3}));
        QCOMPARE(dataSet->Next(), nullptr);
        QCOMPARE(dataSet->Next(), nullptr);
        QVERIFY(dataSet->EndOfDataSet());

        // A row added after reading does not move the cursor.
        dataSet->Reset();
        dataSet->Next();
        dataSet->AddRow();
        QCOMPARE(dataSet->GetRow()->GetParam("PK_ZAK").AsInt(), 2);
        QCOMPARE(dataSet->GetRowCount(), 4);
    }

    // The cursor starts before the first row: a MoveToNext from there reaches row 0.
    void moveToNextFromTheStart() {
        auto dataSet = Pupils(2);
        QCOMPARE(dataSet->Next(), nullptr);
        QCOMPARE(dataSet->Next()->GetParam("PK_ZAK").AsInt(), 1);
    }

    void verifyFilled() {
        auto dataSet = Pupils(2);
        QCOMPARE(dataSet->VerifyFilled(), nullptr); // the columns are never looked at
        TDataHolder &third = dataSet->AddRow();
        third.GetParam("PK_ZAK").SetNull();
        QCOMPARE(dataSet->VerifyFilled(), &third.GetParam("JMENO"));

        TRequest request("ULOZIT");
        request.AddParam(Param("PK_ZAK", mptInt));
        QCOMPARE(request.VerifyFilled(), &request.GetParam("PK_ZAK"));
        TDataSet *raw = dataSet.get();
        request.AddDataSet(std::move(dataSet));
        // Datasets are checked before the request's own parameters.
        QCOMPARE(request.VerifyFilled(), &raw->GetRowList()[2]->GetParam("JMENO"));
        raw->GetRowList()[2]->GetParam("JMENO").SetString("");
        QCOMPARE(request.VerifyFilled(), &request.GetParam("PK_ZAK"));
        request.GetParam("PK_ZAK").SetNull();
        QCOMPARE(request.VerifyFilled(), nullptr);
    }

    void duplicatesAreEmptyAndLoseTheAuthority() {
        TRequest request("SEZNAM_ZNAMEK");
        request.SetAuthority("TOKEN");
        request.AddParam(Param("PK_SLOUPEC", mptInt));
        request.GetParam("PK_SLOUPEC").SetInt(3);
        request.AddDataSet(Pupils(2));
        const auto copy = request.Duplicate();
        QCOMPARE(copy->GetName(), QString("SEZNAM_ZNAMEK"));
        QCOMPARE(copy->GetAuthority(), QString());
        QVERIFY(copy->GetParam("PK_SLOUPEC").IsEmpty());
        QCOMPARE(copy->GetDataSetList().Count(), 1);
        const TDataSet &pupils = copy->GetDataSet("ZACI");
        QCOMPARE(pupils.GetRowCount(), 0);
        QCOMPARE(pupils.AsXml(false), QString("<dataset name=\"ZACI\"><param name=\"PK_ZAK\" "
                                              "type=\"INT\"/><param name=\"JMENO\" "
                                              "type=\"STRING\"/></dataset>"));

        TResponse response("SEZNAM_ZNAMEK");
        response.AddDataSet(Pupils(1));
        QCOMPARE(response.Duplicate()->GetDataSet("ZACI").GetRowCount(), 0);
    }

    void fragments() {
        QCOMPARE(TRequest("X").AsXml(true), QString());
        QCOMPARE(Pupils(0)->AsXml(true), QString("<dataset name=\"ZACI\"></dataset>"));

        TRequest request("X");
        request.AddParam(Param("PK", mptInt));
        request.GetParam("PK").SetInt(9);
        auto notes = TDataSet::CreateDataSet("POZN");
        notes->AddParam(Param("TEXT", mptString));
        notes->AddRow().GetParam("TEXT").SetString("a<b");
        request.AddDataSet(std::move(notes));
        QCOMPARE(request.AsXml(true),
                 QString("<param name=\"PK\">9</param><dataset name=\"POZN\"><row><param "
                         "name=\"TEXT\"><![CDATA[a<b\"]]></param></row></dataset>"));
        QCOMPARE(request.AsXml(true, TSectionStyle::Standard),
                 QString("<param name=\"PK\">9</param><dataset name=\"POZN\"><row><param "
                         "name=\"TEXT\"><![CDATA[a<b]]></param></row></dataset>"));
        QCOMPARE(request.AsXml(false),
                 QString("<param name=\"PK\" type=\"INT\"/><dataset name=\"POZN\"><param "
                         "name=\"TEXT\" type=\"STRING\"/></dataset>"));
    }
};

QTEST_GUILESS_MAIN(TestDataHolders)
#include "TestDataHolders.moc"
