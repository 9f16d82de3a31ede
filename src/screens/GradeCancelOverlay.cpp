/*
 * Builds the confirmation overlay for cancelling one pupil's grade: a painted pupil box above two
 * buttons. setPupilGrade stores the overlay's own PupilGrade and repaints the box. cancelGrade
 * takes the subject and column from the grade sheet's navigation context, fills the GradeSave and
 * runs it through the data module. The confirm button posts WM_PICK_SELECT with PickCancel to the
 * main window only when that succeeds; Storno always posts WM_PICK_CANCEL. setScreenProperty lays
 * out from the pupil box's font, which the constructor sets.
 */
#include "screens/GradeCancelOverlay.h"

#include "core/Messages.h"
#include "core/Settings.h"
#include "core/WindowMessages.h"
#include "data/DataModule.h"
#include "data/GradeQueries.h"
#include "data/GradeSheetContext.h"
#include "data/GradingItems.h"
#include "data/Navigation.h"
#include "data/UserAccess.h"
#include "screens/GradingTexts.h"
#include "screens/ScreenControls.h"
#include "ui/PaintBox.h"
#include "ui/RowCanvas.h"
#include "ui/ScreenFonts.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>

namespace {

constexpr int DesignWidth = 550;
constexpr int DesignHeight = 140;
constexpr int PupilBoxFontPixels = 12;
constexpr int ButtonPointSize = 10;
constexpr int ButtonWidth = 120;
constexpr int ButtonHeight = 35;
// WM_VYBER_SELECT's first parameter for the grade sheet: the cancel overlay.
constexpr qintptr PickCancel = 2;

} // namespace

GradeCancelOverlay::GradeCancelOverlay(QWidget *owner)
    : Screen(owner),
      m_pupilBox(new PaintBox(
          this, [this](QPainter &painter, const QRect &box) { pupilBoxPaint(painter, box); })),
      m_cancelGradeButton(new QPushButton(uiText(&textCancelAssessment), this)),
      m_cancelButton(new QPushButton(uiText(&textCancelCancel), this)),
      m_gradeSave(std::make_unique<GradeSave>()) {
    // Only a starting size; setScreenProperty later replaces the height with one measured from the
    // pupil row.
    resize(DesignWidth, DesignHeight);
    m_pupilBox->setObjectName(QStringLiteral("ZakBox"));
    m_pupilBox->setFont(screenFont(PupilBoxFontPixels));
    m_cancelGradeButton->setObjectName(QStringLiteral("ZrusitButton"));
    m_cancelButton->setObjectName(QStringLiteral("StornoButton"));
    // Enter presses the focused button: "Zrušit hodnocení" unless the teacher moved to
    // "Storno".
    m_cancelGradeButton->setDefault(true);
    m_cancelGradeButton->setAutoDefault(true);
    m_cancelButton->setAutoDefault(true);
    // Only the confirm button is filtered, because only its Enter release is swallowed in
    // eventFilter.
    m_cancelGradeButton->installEventFilter(this);
    connect(m_cancelGradeButton, &QPushButton::clicked, this, [this] { cancelGradeButtonClick(); });
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { cancelButtonClick(); });
    setTabOrder(m_cancelGradeButton, m_cancelButton);
}

GradeCancelOverlay::~GradeCancelOverlay() = default;

void GradeCancelOverlay::setScreenProperty() {
    m_pupilPainter.initItemSizes(m_pupilBox->font());
    // The pupil box spans the whole overlay width and is exactly one painted pupil row high.
    m_pupilBox->setGeometry(0, 0, width(), m_pupilPainter.rowHeight());
    const int buttonTop = m_pupilBox->height() + 20;
    setButtonSize({m_cancelGradeButton, m_cancelButton}, ButtonPointSize, ButtonWidth,
                  ButtonHeight);
    // Buttons are right-aligned with 15 px gaps: with width 550, Storno sits at x = 550 - 120 - 15
    // = 415 and the confirm button at 415 - 120 - 15 = 280.
    m_cancelButton->move(width() - ButtonWidth - 15, buttonTop);
    m_cancelGradeButton->move(m_cancelButton->x() - ButtonWidth - 15, buttonTop);
    // Height is the box, 20 above the buttons, their 35 and 10 below them; a 50-high box gives 50
    // + 35 + 30 = 115.
    resize(DesignWidth, m_pupilBox->height() + ButtonHeight + 30);
}

void GradeCancelOverlay::setWindowProperty(QWidget *window) {
    Screen::setWindowProperty(window);
}

void GradeCancelOverlay::setFocusControl() {
    // Focus is taken only while the owner is shown.
    if (parentWidget() != nullptr && parentWidget()->isVisible())
        m_cancelGradeButton->setFocus();
}

bool GradeCancelOverlay::setPupilGrade(const PupilGrade *pupilGrade) {
    if (pupilGrade == nullptr)
        return false;
    m_pupilGrade = pupilGrade->duplicate();
    const QStringList texts = PupilGradePainter::texts(m_pupilGrade.get());
    // QStringList::value gives an empty string for a missing index, so a short text list still
    // builds a name.
    setAccessibleName(QStringLiteral("%1: %2, %3")
                          .arg(uiText(&textCancelAssessment), texts.value(1), texts.value(4)));
    m_pupilBox->update();
    // False also when duplicate gives back null.
    return m_pupilGrade != nullptr;
}

// The button face with a grey border over the whole overlay.
void GradeCancelOverlay::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().button());
    painter.setPen(QColor::fromRgb(SecondaryTextColor));
    // The -1 adjustment keeps the right and bottom edges of the border inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void GradeCancelOverlay::pupilBoxPaint(QPainter &painter, const QRect &box) {
    RowCanvas canvas(painter, m_pupilBox->font());
    canvas.fill(box, ScreenBackgroundColor);
    painter.setPen(QColor::fromRgb(SecondaryTextColor));
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    m_pupilPainter.drawTexts(canvas, box, PupilGradePainter::texts(m_pupilGrade.get()));
}

bool GradeCancelOverlay::cancelGrade() {
    // dynamic_cast gives null when the current context is not a grade sheet's, and the cancel then
    // sends nothing.
    const auto *current = dynamic_cast<const GradeSheetContext *>(g_navigation->current());
    if (m_pupilGrade == nullptr || current == nullptr || current->recSS() == nullptr)
        return false;
    // Only pupil, subject and column: everything else goes as null.
    m_gradeSave->setPupilKey(m_pupilGrade->m_pupilKey);
    m_gradeSave->setTeacherKey(0);
    m_gradeSave->setSubjectKey(current->subjectKey());
    m_gradeSave->setClassKey(0);
    m_gradeSave->setColumnKey(current->recSS()->m_columnKey);
    m_gradeSave->setGradeKey(0);
    m_gradeSave->setExaminationKey(0);
    m_gradeSave->setDate(QDate());
    m_gradeSave->setNote(QString());
    // The user's key and the client still go with the request.
    m_gradeSave->setUserInetKey(g_userAccess->userKey());
    m_gradeSave->setClient(g_settings->client());
    // A failed run returns false without any message from this method.
    if (!g_dataModule->run({m_gradeSave.get()}))
        return false;
    // A run that changed no row means the server cancelled nothing; the teacher is told and the
    // overlay stays open.
    if (m_gradeSave->changed() < 1) {
        showError(&textGradeNotCancelled);
        return false;
    }
    return true;
}

void GradeCancelOverlay::cancelGradeButtonClick() {
    if (cancelGrade())
        postToMainWindow(WM_PICK_SELECT, PickCancel, 0);
}

void GradeCancelOverlay::cancelButtonClick() {
    postToMainWindow(WM_PICK_CANCEL);
}

// The release of the Enter that pressed the button reaches nothing after it.
bool GradeCancelOverlay::eventFilter(QObject *watched, QEvent *event) {
    // Only key releases on the confirm button are examined; everything else goes on to Screen.
    if (watched == m_cancelGradeButton && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return Screen::eventFilter(watched, event);
}
