#include "core/WindowMessages.h"
#include "data/Navigation.h"
#include "data/NavigationContext.h"
#include "screens/AccessPointScreen.h"
#include "screens/LoginScreen.h"
#include "screens/ScreenControls.h"
#include "support/ClientRig.h"
#include "support/TarveldProcess.h"
#include "support/Wait.h"
#include "ui/MainWindow.h"
#include "ui/RowCanvas.h"
#include "ui/ScreenFonts.h"
#include "ui/TitleBar.h"

#include <QBackingStore>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QtTest>

#include "ProbeScreen.h"

// The marks of the Czech capitals (the háček of Ř, the ring of Ů) at the scale the test's
// environment sets: the painted rows and the labels hold them whole within their rectangles,
// and a title that changes leaves no mark of the old one on the screen.
class TestCapitalMarks : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void rowTextStaysInItsRow_data();
    void rowTextStaysInItsRow();
    void labelsHoldTheirMarks_data();
    void labelsHoldTheirMarks();
    void memoKeepsTheMarksOfItsFirstLine();
    void changedTitleLeavesNoMark();
    void logOutLeavesNoMarkOfTheTeachersTitle();

private:
    TarveldProcess m_server;
};

namespace {

const QString Capitals = QString::fromUtf16(CapitalsWithMarks);
// The room around a widget in which no ink of its text may fall.
constexpr int Border = 12;

qreal scale() {
    return qGuiApp->devicePixelRatio();
}

// The device pixels that a logical rectangle covers, the partly covered ones included.
QRect deviceRect(const QRect &logical, qreal ratio) {
    const int left = qFloor(logical.left() * ratio);
    const int top = qFloor(logical.top() * ratio);
    const int right = qCeil((logical.right() + 1) * ratio);
    const int bottom = qCeil((logical.bottom() + 1) * ratio);
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

// The ink of image (pixels other than background) outside inside, as "x,y" of the first
// few, or empty when there is none.
QString inkOutside(const QImage &image, const QRect &inside, QRgb background) {
    QStringList found;
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background && !inside.contains(x, y) && count++ < 5)
                found << QStringLiteral("%1,%2").arg(x).arg(y);
    return count == 0 ? QString()
                      : QStringLiteral("%1 pixels of ink outside %2,%3 %4x%5, first at %6")
                            .arg(count)
                            .arg(inside.x())
                            .arg(inside.y())
                            .arg(inside.width())
                            .arg(inside.height())
                            .arg(found.join(QLatin1Char(' ')));
}

// The window painted into a pixmap blends the faintest edge of a glyph a shade apart from the
// backing store; a mark left behind differs by far more.
bool visiblyApart(QRgb a, QRgb b) {
    constexpr int Shade = 32;
    return qAbs(qRed(a) - qRed(b)) > Shade || qAbs(qGreen(a) - qGreen(b)) > Shade ||
           qAbs(qBlue(a) - qBlue(b)) > Shade;
}

// The pixels of area (logical, in window's coordinates) where what the window shows differs
// from the window painted anew: what a change left behind.
QString leftBehind(QWidget *window, const QRect &area) {
    processPostedEvents();
    const qreal ratio = window->devicePixelRatio();
    // What the window's backing store holds: the screen's own grab of a window is cut to the
    // window's logical size on a scaled offscreen screen.
    const auto *store = static_cast<const QImage *>(window->backingStore()->paintDevice());
    const QImage shown = store->convertToFormat(QImage::Format_RGB32);
    const QImage painted = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (shown.size() != painted.size())
        return QStringLiteral("shown %1x%2, painted %3x%4")
            .arg(shown.width())
            .arg(shown.height())
            .arg(painted.width())
            .arg(painted.height());
    const QRect device = deviceRect(area, ratio).intersected(shown.rect());
    int count = 0;
    QString first;
    for (int y = device.top(); y <= device.bottom(); ++y)
        for (int x = device.left(); x <= device.right(); ++x)
            if (visiblyApart(shown.pixel(x, y), painted.pixel(x, y)) && count++ == 0)
                first = QStringLiteral("%1,%2").arg(x).arg(y);
    return count == 0 ? QString()
                      : QStringLiteral("%1 pixels differ, first at %2").arg(count).arg(first);
}

// label grown by Border on every side with its text where it was, painted: its text's ink
// must stay within the label's own rectangle.
QString labelInkOutside(QLabel *label) {
    const QRect geometry = label->geometry();
    const QMargins margins = label->contentsMargins();
    label->setContentsMargins(margins + QMargins(Border, Border, Border, Border));
    label->setGeometry(geometry.adjusted(-Border, -Border, Border, Border));
    const QImage image = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
    label->setContentsMargins(margins);
    label->setGeometry(geometry);
    const QRect own(Border, Border, geometry.width(), geometry.height());
    // The corner is far from the text: the label's background.
    return inkOutside(image, deviceRect(own, label->devicePixelRatio()), image.pixel(0, 0));
}

void pushContext(unsigned message, const QString &classAbbrev, const QString &subjectName) {
    auto context = std::make_unique<NavigationContext>();
    context->setMessage(message);
    context->setClassKey(5);
    context->setClassAbbrev(classAbbrev);
    context->setSubjectKey(9);
    context->setSubjectAbbrev(classAbbrev);
    context->setSubjectName(subjectName);
    context->setDate(QDate(2025, 3, 14));
    QVERIFY(g_navigation->push(std::move(context)));
}

} // namespace

void TestCapitalMarks::initTestCase() {
    QVERIFY2(qAbs(scale() -
                  qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble()) < 0.01,
             "the screen's scale is the one the environment sets");
    QString error;
    QVERIFY2(m_server.start(error), qPrintable(error));
}

// Every size and weight the rows of the screens are painted in.
void TestCapitalMarks::rowTextStaysInItsRow_data() {
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<bool>("bold");
    for (const int pointSize : {7, 8, 9, 10, 11, 13, 14})
        for (const bool bold : {false, true})
            QTest::addRow("%d pt%s", pointSize, bold ? " bold" : "") << pointSize << bold;
}

// A row as high as the rows measure a line, painted by the rows' canvas without a clip: the
// list clips each row to its rectangle, so ink beyond it would be cut off.
void TestCapitalMarks::rowTextStaysInItsRow() {
    QFETCH(int, pointSize);
    QFETCH(bool, bold);
    const qreal ratio = scale();
    const QFont base = screenFont(12);
    const QRect row(Border, Border, 300, RowCanvas::textHeight(base, pointSize, bold));
    QImage image(deviceRect(row.adjusted(-Border, -Border, Border, Border), ratio).size(),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    // The screen's dots per inch, from which the point sizes take their pixels.
    image.setDotsPerMeterX(qRound(qGuiApp->primaryScreen()->logicalDotsPerInchX() / 0.0254));
    image.setDotsPerMeterY(qRound(qGuiApp->primaryScreen()->logicalDotsPerInchY() / 0.0254));
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        RowCanvas canvas(painter, base);
        canvas.setFont(pointSize, bold, 0x000000);
        canvas.textOut(row.left(), row.top(), Capitals);
    }
    const QString outside = inkOutside(image, deviceRect(row, ratio), qRgb(255, 255, 255));
    QVERIFY2(outside.isEmpty(), qPrintable(outside));
}

// Labels at every size the screens give theirs, made the two ways the screens make them: sized
// by autoSizeLabel, or one line high with room made for the marks (a list's "nothing here").
void TestCapitalMarks::labelsHoldTheirMarks_data() {
    QTest::addColumn<bool>("autoSized");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<bool>("bold");
    for (const int pointSize : {9, 10, 11, 13, 14})
        for (const bool bold : {false, true}) {
            const char *weight = bold ? " bold" : "";
            QTest::addRow("auto-sized %d pt%s", pointSize, weight) << true << pointSize << bold;
            QTest::addRow("made room %d pt%s", pointSize, weight) << false << pointSize << bold;
        }
}

void TestCapitalMarks::labelsHoldTheirMarks() {
    QFETCH(bool, autoSized);
    QFETCH(int, pointSize);
    QFETCH(bool, bold);
    QWidget screen;
    screen.resize(400, 200);
    auto *label = new QLabel(Capitals, &screen);
    QFont font = screenFont(12, bold);
    font.setPointSize(pointSize);
    label->setFont(font);
    label->move(40, 80);
    if (autoSized) {
        autoSizeLabel(label);
    } else {
        label->adjustSize();
        makeRoomForCapitalAccents(label);
    }
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    const QString outside = labelInkOutside(label);
    QVERIFY2(outside.isEmpty(), qPrintable(outside));
}

// The editors' memos at their 13 pt: the viewport clips the first line at its top edge, so a
// mark that rose above the line's room would leave ink in the viewport's first row of pixels.
void TestCapitalMarks::memoKeepsTheMarksOfItsFirstLine() {
    QPlainTextEdit memo;
    memo.setFont(screenFont(12));
    setPointSize(&memo, 13);
    memo.resize(300, 120);
    memo.setPlainText(Capitals);
    memo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&memo));
    const QImage image = memo.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb background = image.pixel(image.width() - 1, 0);
    int inkTop = -1;
    for (int y = 0; y < image.height() && inkTop < 0; ++y)
        for (int x = 0; x < image.width() && inkTop < 0; ++x)
            if (image.pixel(x, y) != background)
                inkTop = y;
    QVERIFY2(inkTop > 0,
             qPrintable(QStringLiteral("the first line's ink starts at row %1").arg(inkTop)));
}

// A class and subject named in marked capitals, their grade columns, then back to the
// dashboard: the title and subtitle hold their marks whole, and the new titles leave nothing of
// the old ones.
void TestCapitalMarks::changedTitleLeavesNoMark() {
    ClientRig rig;
    registerProbes(rig, {WM_DASHBOARD, WM_COLUMNS_CLASS});
    rig.start();
    QTRY_VERIFY(rig.screenAs<AccessPointScreen>() != nullptr);
    MainWindow &window = *rig.window();
    pushContext(WM_DASHBOARD, QStringLiteral("6.A"), QStringLiteral("Matematika"));
    pushContext(WM_COLUMNS_CLASS, Capitals, Capitals);
    postWindowMessage(&window, WM_COLUMNS_CLASS);
    processPostedEvents();
    QVERIFY(window.titleLabel()->text().endsWith(Capitals));
    QVERIFY(window.subTitleLabel()->text().contains(Capitals));
    for (QLabel *label : {window.titleLabel(), window.subTitleLabel()}) {
        const QString outside = labelInkOutside(label);
        QVERIFY2(outside.isEmpty(), qPrintable(label->objectName() + QLatin1Char(' ') + outside));
    }
    const QRect bar = window.activityPanel()->geometry();
    QString behind = leftBehind(&window, bar);
    QVERIFY2(behind.isEmpty(), qPrintable(behind));

    window.action(TitleBarAction::Back)->trigger();
    processPostedEvents();
    QCOMPARE(rig.screen()->screenType(), int(WM_DASHBOARD));
    QVERIFY(!window.titleLabel()->text().contains(Capitals));
    behind = leftBehind(&window, bar);
    QVERIFY2(behind.isEmpty(), qPrintable(behind));
    rig.finish();
}

// The teacher's name in the title, then the school's name after a log-out, on the real screens.
void TestCapitalMarks::logOutLeavesNoMarkOfTheTeachersTitle() {
    ClientRig rig;
    rig.startToDashboard(m_server.port());
    MainWindow &window = *rig.window();
    const QString teacherTitle = window.titleLabel()->text();
    window.titleLabel()->setText(Capitals);
    QString behind = leftBehind(&window, window.rect());
    QVERIFY2(behind.isEmpty(), qPrintable(behind));

    window.action(TitleBarAction::LogOut)->trigger();
    QTRY_VERIFY(rig.screenAs<LoginScreen>() != nullptr);
    QVERIFY(window.titleLabel()->text() != teacherTitle);
    behind = leftBehind(&window, window.rect());
    QVERIFY2(behind.isEmpty(), qPrintable(behind));
    rig.finish();
}

QTEST_MAIN(TestCapitalMarks)
#include "TestCapitalMarks.moc"
