/*
 * Pins the behaviour of MethodParam: the name table for ParamType, empty and null state, copying,
 * the type checks of its setters and getters, the locale-independent native text of every type,
 * and the XML forms with their CDATA handling. Each data-driven slot pairs a *_data table with a
 * runner that sets a value through the typed or native setter and reads it back. initTestCase
 * switches the default locale first, so every later number check runs under a comma decimal
 * separator. errorOf turns a thrown MethodParamError into its message, so table rows can compare
 * failures as strings.
 */
#include "protocol/MethodParam.h"

#include <QtTest>

namespace {
// Returns the message of a thrown MethodParamError, or the sentinel "(no error)", which no
// expected message equals; any other exception type propagates and fails the slot.
QString errorOf(const std::function<void()> &action) {
    try {
        action();
    } catch (const MethodParamError &e) {
        return e.message();
    }
    return QStringLiteral("(no error)");
}
} // namespace

class TestMethodParam : public QObject {
    Q_OBJECT
private slots:
    // Numbers are written and read with "." whatever the user's locale says.
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
        // Confirms that the comma locale took effect; otherwise the float rows below could not
        // show that "." is used whatever the locale.
        QCOMPARE(QLocale().toString(2.5), QString("2,5"));
    }

    void typeNames() {
        const QStringList names = {"",     "STRING", "INT",   "FLOAT", "BOOL",
                                   "DATE", "TIME",   "STAMP", "TEXT",  "BLOB"};
        // The names list is indexed by enum value, so the loop relies on mptNone to mptBlob being
        // consecutive from 0; the empty name and mptNone map to each other in both directions.
        for (int i = mptNone; i <= mptBlob; ++i) {
            const auto type = static_cast<ParamType>(i);
            QCOMPARE(typeName(type), names[i]);
            QCOMPARE(typeFromName(names[i]), type);
        }
        // typeFromName matches exactly, with no case folding and no trimming, and anything unknown
        // becomes mptNone.
        QCOMPARE(typeFromName("string"), mptNone);
        QCOMPARE(typeFromName("Int"), mptNone);
        QCOMPARE(typeFromName("STRING "), mptNone);
    }

    void flagsAndDuplicate() {
        MethodParam param("PK_ZAZNAM", mptInt);
        // A fresh parameter is empty but not null; null and empty exclude each other, and setting
        // any value, even an empty native string, clears both.
        QVERIFY(param.isEmpty());
        QVERIFY(!param.isNull());
        param.setNull();
        QVERIFY(param.isNull());
        QVERIFY(!param.isEmpty());
        QCOMPARE(param.asNative(), QString());
        param.setInt(7);
        QVERIFY(!param.isNull());
        QVERIFY(!param.isEmpty());
        param.setNative("");
        QVERIFY(!param.isEmpty());

        param.setInt(42);
        // duplicate copies only the name and type: the copy is empty and not null, while the
        // original keeps 42.
        const auto copy = param.duplicate();
        QCOMPARE(copy->name(), QString("PK_ZAZNAM"));
        QCOMPARE(copy->type(), mptInt);
        QVERIFY(copy->isEmpty());
        QVERIFY(!copy->isNull());
        QCOMPARE(copy->asNative(), QString());
        QCOMPARE(param.asInt(), 42);
    }

    void typeMismatchMessages() {
        MethodParam nazev("NAZEV", mptString);
        // Setters and getters check the requested type against the declared one and name both in
        // the message; STRING and TEXT are distinct, and mptNone prints as ''.
        QCOMPARE(errorOf([&] { nazev.setInt(1); }),
                 QString("Cannot set 'INT' value to parameter 'NAZEV' of type 'STRING'"));
        QCOMPARE(errorOf([&] { nazev.asDate(); }),
                 QString("Cannot get 'DATE' value from parameter 'NAZEV' of type 'STRING'"));
        MethodParam memo("POZNAMKA", mptText);
        QCOMPARE(errorOf([&] { memo.setString("x"); }),
                 QString("Cannot set 'STRING' value to parameter 'POZNAMKA' of type 'TEXT'"));
        MethodParam none("X", mptNone);
        QCOMPARE(errorOf([&] { none.asBlob(); }),
                 QString("Cannot get 'BLOB' value from parameter 'X' of type ''"));
        // A failed setter leaves the parameter untouched.
        QVERIFY(nazev.isEmpty());
    }

    // Each row gives a type, a value for the typed setter and the expected native text. Floats use
    // ".", at most 15 significant digits and an uppercase E: 1/3 becomes 0.333333333333333, 0.1 +
    // 0.2 rounds to 0.3, 0.00001 stays fixed, and 1.5e-6 and 1e20 switch to exponent form. Bools
    // are 1 and 0, years are not padded, times lose their milliseconds, and a null time is written
    // as midnight.
    void nativeFormsWritten_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("native");
        // -2147483647 - 1 spells the smallest int without an int literal 2147483648, which would
        // not fit.
        QTest::newRow("int") << int(mptInt) << QVariant(-2147483647 - 1) << "-2147483648";
        QTest::newRow("int zero") << int(mptInt) << QVariant(0) << "0";
        QTest::newRow("float") << int(mptFloat) << QVariant(2.5) << "2.5";
        QTest::newRow("float negative") << int(mptFloat) << QVariant(-0.125) << "-0.125";
        QTest::newRow("float whole") << int(mptFloat) << QVariant(1234567.0) << "1234567";
        QTest::newRow("float 15 digits")
            << int(mptFloat) << QVariant(1.0 / 3) << "0.333333333333333";
        QTest::newRow("float rounded") << int(mptFloat) << QVariant(0.1 + 0.2) << "0.3";
        QTest::newRow("float small fixed") << int(mptFloat) << QVariant(0.00001) << "0.00001";
        QTest::newRow("float small exp") << int(mptFloat) << QVariant(1.5e-6) << "1.5E-6";
        QTest::newRow("float large fixed")
            << int(mptFloat) << QVariant(123456789012345.0) << "123456789012345";
        QTest::newRow("float large exp") << int(mptFloat) << QVariant(1e20) << "1E20";
        QTest::newRow("float large exp digits")
            << int(mptFloat) << QVariant(-1234567890123456789.0) << "-1.23456789012346E18";
        QTest::newRow("float zero") << int(mptFloat) << QVariant(0.0) << "0";
        QTest::newRow("bool true") << int(mptBool) << QVariant(true) << "1";
        QTest::newRow("bool false") << int(mptBool) << QVariant(false) << "0";
        QTest::newRow("date") << int(mptDate) << QVariant(QDate(2016, 9, 1)) << "2016-09-01";
        QTest::newRow("date short year")
            << int(mptDate) << QVariant(QDate(800, 12, 31)) << "800-12-31";
        QTest::newRow("time ms dropped")
            << int(mptTime) << QVariant(QTime(8, 5, 9, 750)) << "08:05:09";
        QTest::newRow("time midnight") << int(mptTime) << QVariant(QTime(0, 0)) << "00:00:00";
        QTest::newRow("time null is midnight") << int(mptTime) << QVariant(QTime()) << "00:00:00";
        QTest::newRow("stamp") << int(mptStamp)
                               << QVariant(QDateTime(QDate(2016, 9, 1), QTime(8, 5, 9, 750)))
                               << "2016-09-01 08:05:09";
        QTest::newRow("string") << int(mptString) << QVariant("Žluťoučký kůň") << "Žluťoučký kůň";
        QTest::newRow("text") << int(mptText) << QVariant("a\r\nb") << "a\r\nb";
    }

    void nativeFormsWritten() {
        QFETCH(int, type);
        QFETCH(QVariant, value);
        QFETCH(QString, native);

        MethodParam param("P", static_cast<ParamType>(type));
        switch (type) {
        case mptInt:
            param.setInt(value.toInt());
            QCOMPARE(param.asNative(), native);
            QCOMPARE(param.asInt(), value.toInt());
            break;
        case mptFloat:
            param.setFloat(value.toDouble());
            QCOMPARE(param.asNative(), native);
            // The read-back is compared with the expected text parsed as a double rather than with
            // the input, because the 15-digit form can lose precision: 1/3 reads back as
            // 0.333333333333333.
            QCOMPARE(param.asFloat(), native.toDouble());
            break;
        case mptBool:
            param.setBool(value.toBool());
            QCOMPARE(param.asNative(), native);
            QCOMPARE(param.asBool(), value.toBool());
            break;
        case mptDate:
            param.setDate(value.toDate());
            QCOMPARE(param.asNative(), native);
            QCOMPARE(param.asDate(), value.toDate());
            break;
        case mptTime: {
            param.setTime(value.toTime());
            QCOMPARE(param.asNative(), native);
            // Mirrors the writer: a null time reads back as midnight and the milliseconds are
            // gone, so 08:05:09.750 reads back as 08:05:09.
            const QTime t = value.toTime().isValid() ? value.toTime() : QTime(0, 0);
            QCOMPARE(param.asTime(), QTime(t.hour(), t.minute(), t.second()));
            break;
        }
        case mptStamp: {
            param.setStamp(value.toDateTime());
            QCOMPARE(param.asNative(), native);
            const QDateTime s = value.toDateTime();
            // The stamp drops milliseconds the same way and keeps the date unchanged.
            QCOMPARE(param.asStamp(), QDateTime(s.date(), QTime(s.time().hour(), s.time().minute(),
                                                                s.time().second())));
            break;
        }
        case mptString:
            param.setString(value.toString());
            QCOMPARE(param.asNative(), native);
            QCOMPARE(param.asString(), value.toString());
            break;
        case mptText:
            param.setText(value.toString());
            QCOMPARE(param.asNative(), native);
            QCOMPARE(param.asText(), value.toString());
            break;
        }
    }

    // Rows whose expected value is invalid must fail with the "Invalid parameter value" message.
    // Ints accept leading blanks and a sign, but not trailing blanks, decimals, hex or values
    // outside int range. Floats need "." as the separator, and bools accept only 1 or 0. Dates
    // take unpadded fields and ignore a fourth one, but reject missing or empty fields and
    // impossible days. Times fail with two fields, a fraction or hour 24, and stamps need both a
    // date and a time.
    void nativeFormsRead_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("native");
        QTest::addColumn<QVariant>("expected"); // invalid QVariant: the read fails
        QTest::newRow("int blanks and sign") << int(mptInt) << "  -17" << QVariant(-17);
        QTest::newRow("int plus") << int(mptInt) << "+5" << QVariant(5);
        QTest::newRow("int max") << int(mptInt) << "2147483647" << QVariant(2147483647);
        QTest::newRow("int overflow") << int(mptInt) << "2147483648" << QVariant();
        QTest::newRow("int trailing blank") << int(mptInt) << "5 " << QVariant();
        QTest::newRow("int decimal") << int(mptInt) << "1.0" << QVariant();
        QTest::newRow("int hex") << int(mptInt) << "0x10" << QVariant();
        QTest::newRow("int sign only") << int(mptInt) << "-" << QVariant();
        QTest::newRow("int empty") << int(mptInt) << "" << QVariant();
        QTest::newRow("float point") << int(mptFloat) << "3.75" << QVariant(3.75);
        QTest::newRow("float exponent") << int(mptFloat) << "1.5E-6" << QVariant(1.5e-6);
        QTest::newRow("float lower exponent") << int(mptFloat) << "2e+3" << QVariant(2000.0);
        QTest::newRow("float comma") << int(mptFloat) << "3,75" << QVariant();
        QTest::newRow("float text") << int(mptFloat) << "abc" << QVariant();
        QTest::newRow("float empty") << int(mptFloat) << "" << QVariant();
        QTest::newRow("bool 1") << int(mptBool) << "1" << QVariant(true);
        QTest::newRow("bool 0") << int(mptBool) << "0" << QVariant(false);
        QTest::newRow("bool true") << int(mptBool) << "true" << QVariant();
        QTest::newRow("bool 2") << int(mptBool) << "2" << QVariant();
        QTest::newRow("bool empty") << int(mptBool) << "" << QVariant();
        QTest::newRow("date unpadded") << int(mptDate) << "2016-9-1" << QVariant(QDate(2016, 9, 1));
        QTest::newRow("date month 13") << int(mptDate) << "2016-13-01" << QVariant();
        QTest::newRow("date 30 february") << int(mptDate) << "2016-02-30" << QVariant();
        QTest::newRow("date 29 february")
            << int(mptDate) << "2016-02-29" << QVariant(QDate(2016, 2, 29));
        QTest::newRow("date missing day") << int(mptDate) << "2016-09" << QVariant();
        QTest::newRow("date trailing dash") << int(mptDate) << "2016-09-" << QVariant();
        QTest::newRow("date empty month") << int(mptDate) << "2016--01" << QVariant();
        QTest::newRow("date fourth field ignored")
            << int(mptDate) << "2016-09-01-99" << QVariant(QDate(2016, 9, 1));
        QTest::newRow("date letters") << int(mptDate) << "2016-IX-01" << QVariant();
        QTest::newRow("date with time") << int(mptDate) << "2016-09-01 08:00:00" << QVariant();
        QTest::newRow("time") << int(mptTime) << "8:5:9" << QVariant(QTime(8, 5, 9));
        QTest::newRow("time 24h") << int(mptTime) << "24:00:00" << QVariant();
        QTest::newRow("time ms") << int(mptTime) << "08:05:09.5" << QVariant();
        QTest::newRow("time two fields") << int(mptTime) << "08:05" << QVariant();
        QTest::newRow("stamp") << int(mptStamp) << "2016-09-01 08:05:09"
                               << QVariant(QDateTime(QDate(2016, 9, 1), QTime(8, 5, 9)));
        QTest::newRow("stamp without time") << int(mptStamp) << "2016-09-01" << QVariant();
        QTest::newRow("stamp bad time") << int(mptStamp) << "2016-09-01 25:00:00" << QVariant();
        QTest::newRow("stamp bad date") << int(mptStamp) << "2016-00-01 08:00:00" << QVariant();
    }

    void nativeFormsRead() {
        QFETCH(int, type);
        QFETCH(QString, native);
        QFETCH(QVariant, expected);
        MethodParam param("HODNOTA", static_cast<ParamType>(type));
        // setNative accepts any text here without throwing; parsing and its errors happen only in
        // the typed getter below.
        param.setNative(native);
        QVariant got;
        const QString error = errorOf([&] {
            // There is no case for string, text or blob because the table has no such rows.
            switch (type) {
            case mptInt:
                got = param.asInt();
                break;
            case mptFloat:
                got = param.asFloat();
                break;
            case mptBool:
                got = param.asBool();
                break;
            case mptDate:
                got = param.asDate();
                break;
            case mptTime:
                got = param.asTime();
                break;
            case mptStamp:
                got = param.asStamp();
                break;
            }
        });
        if (expected.isValid()) {
            QCOMPARE(error, QString("(no error)"));
            QCOMPARE(got, expected);
        } else {
            // The message quotes the stored text and the declared type name.
            QCOMPARE(error, QString("Invalid parameter value '%1' from parameter 'HODNOTA' of "
                                    "type '%2'")
                                .arg(native, typeName(static_cast<ParamType>(type))));
        }
    }

    // A null INT fails like unparsable text and quotes an empty value, whereas the STRING, TEXT
    // and BLOB getters return empty values for null or never-set parameters.
    void gettersOnNullOrEmpty() {
        MethodParam key("PK_ZAK", mptInt);
        key.setNull();
        QCOMPARE(errorOf([&] { key.asInt(); }),
                 QString("Invalid parameter value '' from parameter 'PK_ZAK' of type 'INT'"));
        MethodParam name("JMENO", mptString);
        QCOMPARE(name.asString(), QString());
        MethodParam memo("ZAPIS", mptText);
        memo.setNull();
        QCOMPARE(memo.asText(), QString());
        MethodParam blob("DATA", mptBlob);
        QCOMPARE(blob.asBlob(), QByteArray());
    }

    void invalidDateIsAContractBreak() {
        MethodParam date("DATUM", mptDate);
        // An invalid QDate or QDateTime throws AssertionFailed rather than MethodParamError, and
        // the parameter stays empty.
        QVERIFY_THROWS_EXCEPTION(AssertionFailed, date.setDate(QDate()));
        MethodParam stamp("ZMENENO", mptStamp);
        QVERIFY_THROWS_EXCEPTION(AssertionFailed, stamp.setStamp(QDateTime()));
        QVERIFY(date.isEmpty());
    }

    // A CR LF follows the 17th group of four and every 16th group after it, never the end.
    void blobLayoutAndRoundTrip() {
        // Lengths 0 to 300 cover the 68-character first line and several 64-character lines: 51
        // bytes give 68 Base64 characters on one line with no CR LF, while 52 bytes give 72, split
        // 68 + 4.
        for (int length = 0; length <= 300; ++length) {
            QByteArray bytes(length, Qt::Uninitialized);
            for (int i = 0; i < length; ++i)
                bytes[i] = static_cast<char>((i * 37 + length) & 0xFF);
            MethodParam blob("DATA", mptBlob);
            blob.setBlob(bytes);
            const QString native = blob.asNative();
            // Joining the lines must give exactly the Base64 of the input, which proves nothing
            // but CR LF separators was inserted.
            const QStringList lines = native.split(QStringLiteral("\r\n"));
            QCOMPARE(lines.join(QString()).toLatin1(), bytes.toBase64());
            QVERIFY(!native.endsWith(QLatin1Char('\n')));
            QVERIFY2(!native.contains(QRegularExpression("\r(?!\n)|(?<!\r)\n")),
                     "only CR LF pairs");
            for (int i = 0; i < lines.size(); ++i) {
                // Every line but the last is full; the last may be shorter, but it is empty only
                // for a zero-length blob, which shows there is no trailing CR LF.
                const int full = i == 0 ? 68 : 64;
                if (i + 1 < lines.size())
                    QCOMPARE(lines[i].size(), full);
                else
                    QVERIFY(lines[i].size() <= full && (length == 0 || !lines[i].isEmpty()));
            }
            QCOMPARE(blob.asBlob(), bytes);
        }
    }

    void blobReadSkipsForeignCharacters() {
        MethodParam blob("DATA", mptBlob);
        // The reader drops CR, LF, blanks and other non-Base64 characters such as "*" before
        // decoding.
        blob.setNative("SGVs\r\nbG8g\n d29y*bGQ=");
        QCOMPARE(blob.asBlob(), QByteArray("Hello world"));
        // Missing "=" padding is accepted: three characters decode to two bytes.
        blob.setNative("YWI");
        QCOMPARE(blob.asBlob(), QByteArray("ab"));
    }

    // Each row gives the expected element in the default quoted style and in
    // SectionStyle::Standard. STRING values without &, < or > are written raw, quotes included;
    // other STRING values and every TEXT value go into CDATA. The quoted style adds a quote before
    // the closing ]]>, and any ]]> inside the value becomes ]] > in both styles. A null parameter
    // becomes a self-closing element with null="null".
    void xmlForms_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("isNull");
        QTest::addColumn<QString>("quoted");
        QTest::addColumn<QString>("standard");
        QTest::newRow("plain string")
            << int(mptString) << "a \"b\" 'c'" << false << "<param name=\"P\">a \"b\" 'c'</param>"
            << "<param name=\"P\">a \"b\" 'c'</param>";
        QTest::newRow("string ampersand")
            << int(mptString) << "a&b" << false << "<param name=\"P\"><![CDATA[a&b\"]]></param>"
            << "<param name=\"P\"><![CDATA[a&b]]></param>";
        QTest::newRow("string gt")
            << int(mptString) << "a>b" << false << "<param name=\"P\"><![CDATA[a>b\"]]></param>"
            << "<param name=\"P\"><![CDATA[a>b]]></param>";
        QTest::newRow("text") << int(mptText) << "abc" << false
                              << "<param name=\"P\"><![CDATA[abc\"]]></param>"
                              << "<param name=\"P\"><![CDATA[abc]]></param>";
        QTest::newRow("empty text")
            << int(mptText) << "" << false << "<param name=\"P\"><![CDATA[\"]]></param>"
            << "<param name=\"P\"><![CDATA[]]></param>";
        QTest::newRow("null text")
            << int(mptText) << "" << true << "<param name=\"P\" null=\"null\"/>"
            << "<param name=\"P\" null=\"null\"/>";
        QTest::newRow("int") << int(mptInt) << "12" << false << "<param name=\"P\">12</param>"
                             << "<param name=\"P\">12</param>";
        QTest::newRow("empty int") << int(mptInt) << "" << false << "<param name=\"P\"></param>"
                                   << "<param name=\"P\"></param>";
        // The quoted closing sequence inside a value loses its quote; a bare "]]>" is broken
        // up too, so the section never ends early.
        QTest::newRow("quoted close in value") << int(mptText) << "x\"]]>y" << false
                                               << "<param name=\"P\"><![CDATA[x]] >y\"]]></param>"
                                               << "<param name=\"P\"><![CDATA[x\"]] >y]]></param>";
        QTest::newRow("bare close in value")
            << int(mptText) << "a]]>b]]]>" << false
            << "<param name=\"P\"><![CDATA[a]] >b]]] >\"]]></param>"
            << "<param name=\"P\"><![CDATA[a]] >b]]] >]]></param>";
        // A value ending in ]] stays intact: in Standard style the first ]]> in a]]]]> is the
        // closing one, so the content is still a]].
        QTest::newRow("brackets at end")
            << int(mptText) << "a]]" << false << "<param name=\"P\"><![CDATA[a]]\"]]></param>"
            << "<param name=\"P\"><![CDATA[a]]]]></param>";
        // Because setNative does not validate, markup can reach an INT value, and it is wrapped in
        // CDATA like a string.
        QTest::newRow("markup in an int form")
            << int(mptInt) << "1<2" << false << "<param name=\"P\"><![CDATA[1<2\"]]></param>"
            << "<param name=\"P\"><![CDATA[1<2]]></param>";
    }

    void xmlForms() {
        QFETCH(int, type);
        QFETCH(QString, value);
        QFETCH(bool, isNull);
        QFETCH(QString, quoted);
        QFETCH(QString, standard);
        MethodParam param("P", static_cast<ParamType>(type));
        param.setNative(value);
        // Null is set after the text so the rows show that null replaces the stored text in the
        // XML.
        if (isNull)
            param.setNull();
        QCOMPARE(param.asXML(true), quoted);
        QCOMPARE(param.asXML(true, SectionStyle::Standard), standard);
    }

    void declarationForm() {
        MethodParam param("DATUM", mptDate);
        param.setDate(QDate(2020, 1, 2));
        // The false form is a declaration: the value is left out and only the name and type are
        // written.
        QCOMPARE(param.asXML(false), QString("<param name=\"DATUM\" type=\"DATE\"/>"));
        MethodParam odd("A\"<&", mptInt);
        // The name attribute is escaped, with &quot;, &lt; and &amp; standing for the three
        // special characters.
        QCOMPARE(odd.asXML(false), QString("<param name=\"A&quot;&lt;&amp;\" type=\"INT\"/>"));
    }
};

QTEST_GUILESS_MAIN(TestMethodParam)
#include "TestMethodParam.moc"
