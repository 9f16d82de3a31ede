/*
 * Qt Test suite for two drawing helpers: fitTextToWidth, which trims a string and adds "..." until
 * it fits a pixel width, and drawGradientRect, which fills a rectangle column by column from one
 * colour towards another. Text cases measure with one fixed 13-pixel font. Gradient cases paint
 * onto a white image and read the pixels back. Each column is compared with an independently
 * computed colour, and the border must stay white.
 */
#include "ui/DrawRoutines.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include <cmath>

class TestDrawRoutines : public QObject {
    Q_OBJECT

private slots:
    void fitsUnchanged();
    void shortensWithEllipsis();
    void tooNarrowGivesEllipsisOnly();
    void emptyTextAndNoCanvas();
    void gradientColumnsFollowTheRule_data();
    void gradientColumnsFollowTheRule();
    void gradientOfOneColumnIsColourA();
    void gradientOfNoWidthDrawsNothing();
};

namespace {

QFont testFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    return font;
}

// The colour a column should get, worked out independently with long double arithmetic.
int expectedChannel(int from, int to, int width, int column) {
    // Example (falling row, red 250 to 0, width 3): step is about -83.33; column 1 gives
    // ceil(-83.33) = -83, so 167; column 2 gives -166, so 84. The final modulo maps any value into
    // 0..255.
    const long double step = static_cast<long double>(to - from) / width;
    const long long value = from + static_cast<long long>(std::ceil(step * column));
    return static_cast<int>(((value % 256) + 256) % 256);
}

} // namespace

void TestDrawRoutines::fitsUnchanged() {
    const QFontMetrics metrics(testFont());
    const QString text = QStringLiteral("Třídní kniha 6.A");
    // The width is exactly the text's own advance, so this is the boundary case that must come
    // back untouched.
    QCOMPARE(fitTextToWidth(metrics, text, metrics.horizontalAdvance(text)), text);
}

void TestDrawRoutines::shortensWithEllipsis() {
    const QFontMetrics metrics(testFont());
    const QString text = QStringLiteral("Základní škola Brno, Lipová 12");
    // Half the natural width forces truncation.
    const int width = metrics.horizontalAdvance(text) / 2;
    const QString fitted = fitTextToWidth(metrics, text, width);
    QVERIFY(fitted.endsWith(QStringLiteral("...")));
    QVERIFY(metrics.horizontalAdvance(fitted) <= width);
    const QString kept = fitted.chopped(3);
    QVERIFY(text.startsWith(kept));
    // One more character would not have fitted.
    QVERIFY(metrics.horizontalAdvance(text.left(kept.size() + 1) + QStringLiteral("...")) > width);
}

void TestDrawRoutines::tooNarrowGivesEllipsisOnly() {
    const QFontMetrics metrics(testFont());
    // Two pixels cannot hold even the ellipsis, yet "..." is still expected rather than an empty
    // string.
    QCOMPARE(fitTextToWidth(metrics, QStringLiteral("Velmora"), 2), QStringLiteral("..."));
}

void TestDrawRoutines::emptyTextAndNoCanvas() {
    const QFontMetrics metrics(testFont());
    QCOMPARE(fitTextToWidth(metrics, QString(), -10), QString());
    // With a null metrics pointer, the text is expected back whole whatever the width.
    QCOMPARE(fitTextToWidth(nullptr, QStringLiteral("Velmora"), 1), QStringLiteral("Velmora"));
}

void TestDrawRoutines::gradientColumnsFollowTheRule_data() {
    QTest::addColumn<QColor>("from");
    QTest::addColumn<QColor>("to");
    QTest::addColumn<int>("width");
    // A width of 300 gives fractional steps. The other rows cover uneven rising steps and negative
    // steps that ceil rounds toward zero.
    QTest::newRow("selected row") << QColor(0xFF, 0xE5, 0xDF) << QColor(0xFF, 0x97, 0x4B) << 300;
    QTest::newRow("rising, uneven steps") << QColor(0, 10, 200) << QColor(255, 17, 201) << 7;
    QTest::newRow("falling") << QColor(250, 3, 128) << QColor(0, 0, 127) << 3;
}

void TestDrawRoutines::gradientColumnsFollowTheRule() {
    QFETCH(QColor, from);
    QFETCH(QColor, to);
    QFETCH(int, width);
    // The image is four pixels wider and two taller than the rectangle placed at (2,1), leaving a
    // white margin on every side.
    QImage image(width + 4, 6, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter lives in its own scope so it finishes before any pixel is read.
        QPainter painter(&image);
        drawGradientRect(&painter, QRect(2, 1, width, 4), from, to);
    }
    for (int i = 0; i < width; ++i) {
        const QColor expected(expectedChannel(from.red(), to.red(), width, i),
                              expectedChannel(from.green(), to.green(), width, i),
                              expectedChannel(from.blue(), to.blue(), width, i));
        for (int y = 1; y < 5; ++y)
            QCOMPARE(image.pixelColor(2 + i, y), expected);
    }
    // Nothing outside the rectangle.
    QCOMPARE(image.pixelColor(1, 2), QColor(Qt::white));
    QCOMPARE(image.pixelColor(2 + width, 2), QColor(Qt::white));
    QCOMPARE(image.pixelColor(3, 0), QColor(Qt::white));
    QCOMPARE(image.pixelColor(3, 5), QColor(Qt::white));
}

void TestDrawRoutines::gradientOfOneColumnIsColourA() {
    QImage image(3, 3, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        // With width 1 only column 0 exists, and its offset is step times 0, so it must be exactly
        // the first colour.
        drawGradientRect(&painter, QRect(1, 0, 1, 3), QColor(0xFF, 0xE5, 0xDF),
                         QColor(0xFF, 0x97, 0x4B));
    }
    for (int y = 0; y < 3; ++y)
        QCOMPARE(image.pixelColor(1, y), QColor(0xFF, 0xE5, 0xDF));
    QCOMPARE(image.pixelColor(2, 1), QColor(Qt::white));
}

void TestDrawRoutines::gradientOfNoWidthDrawsNothing() {
    QImage image(3, 3, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        // A zero-width rectangle must leave every pixel white.
        drawGradientRect(&painter, QRect(1, 0, 0, 3), Qt::black, Qt::black);
    }
    for (int x = 0; x < 3; ++x)
        QCOMPARE(image.pixelColor(x, 1), QColor(Qt::white));
}

QTEST_MAIN(TestDrawRoutines)
#include "TestDrawRoutines.moc"
