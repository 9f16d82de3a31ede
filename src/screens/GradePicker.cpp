/*
 * Shows the school's grade list as an overlay over the grade sheet and reports the teacher's
 * choice to the main window. load fills an owner-drawn list from the data module's code lists, and
 * setGradeKey preselects a row before the sheet shows the picker. A key release or mouse release
 * on a row selects it and posts WM_PICK_SELECT with PickGrade; any other outcome posts
 * WM_PICK_CANCEL. The sheet then reads the choice back through gradeKey, so the reported row must
 * stay selected until the sheet handles the message.
 */
#include "screens/GradePicker.h"

#include "core/Messages.h"
#include "core/WindowMessages.h"
#include "data/CodeListItems.h"
#include "data/DataModule.h"
#include "screens/GradingTexts.h"
#include "ui/OwnerDrawnList.h"
#include "ui/PaintBox.h"
#include "ui/RowCanvas.h"
#include "ui/ScreenFonts.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

namespace {

constexpr int DesignWidth = 300;
constexpr int DesignHeight = 450;
constexpr int InfoPanelHeight = 40;
constexpr int ListFontPixels = 12;
constexpr int GradePointSize = 14;
constexpr QRgb InfoPanelColor = 0xC0C0C0;
constexpr QRgb SelectedColor = 0x3399FF;
constexpr QRgb RowColor = 0xFFFFFF;
constexpr QRgb SelectedTextColor = 0xFFFFFF;
// Which picker reports in WM_VYBER_SELECT's first parameter.
constexpr int PickGrade = 1;

} // namespace

GradePicker::GradePicker(QWidget *owner)
    : Screen(owner), m_infoPanel(new QWidget(this)), m_listBox(new OwnerDrawnList(this)) {
    resize(DesignWidth, DesignHeight);
    m_infoPanel->setObjectName(QStringLiteral("InfoPanel"));
    m_infoPaintBox = new PaintBox(m_infoPanel, [this](QPainter &painter, const QRect &rect) {
        infoPaintBoxPaint(painter, rect);
    });
    m_infoPaintBox->setObjectName(QStringLiteral("InfoPaintBox"));
    m_listBox->setObjectName(QStringLiteral("SeznamListBox"));
    m_listBox->setAccessibleName(uiText(&textGradePickerListName));
    // The grade text is drawn at GradePointSize through RowCanvas, so this font sets only the
    // metrics and family that RowCanvas works from.
    m_listBox->setFont(screenFont(ListFontPixels));
    // The overlay's list keeps a thin border, so that it stands out from the sheet below.
    m_listBox->setFrameShape(QFrame::Box);
    m_listBox->setLineWidth(1);
    // The title in the info panel uses the same point size, so one measured height serves both for
    // vertical placement.
    m_gradeHeight = RowCanvas::textHeight(m_listBox->font(), GradePointSize);
    m_titleHeight = m_gradeHeight;
    // The grade text is drawn 10 pixels below a row's top, and the rest of the 21 extra pixels
    // leaves space under it above the bottom line.
    m_listBox->setItemHeight(m_gradeHeight + 21);
    m_listBox->setDrawItem([this](QPainter &painter, const QRect &rect, int index, bool selected) {
        listBoxDrawItem(painter, rect, index, selected);
    });
    connect(m_listBox, &OwnerDrawnList::itemKeyUp, this, [this](int key) {
        // Delete has no meaning in the picker, so its release neither picks nor cancels; any other
        // released key reports the row selected at that moment.
        if (key != Qt::Key_Delete)
            reportItem(m_listBox->itemIndex(), true);
    });
    connect(m_listBox, &OwnerDrawnList::itemMouseUp, this,
            [this](int index, Qt::MouseButton) { reportItem(index, false); });
    setFocusPolicy(Qt::StrongFocus);
    emptyLabel()->raise();
}

GradePicker::~GradePicker() = default;

void GradePicker::setScreenProperty() {
    setListScreenAppearance();
}

void GradePicker::setControlVisible() {
    const bool hasItems = m_listBox->count() > 0;
    m_listBox->setVisible(hasItems);
    emptyLabel()->setVisible(!hasItems);
}

void GradePicker::resizeEvent(QResizeEvent *event) {
    Screen::resizeEvent(event);
    m_infoPanel->setGeometry(0, 0, width(), InfoPanelHeight);
    m_infoPaintBox->setGeometry(m_infoPanel->rect());
    m_listBox->setGeometry(0, InfoPanelHeight, width(), height() - InfoPanelHeight);
}

// As high as its rows (five headings without any), never past the window below the title bar,
// and centred in the window.
void GradePicker::setWindowProperty(QWidget *window) {
    if (window == nullptr)
        return;
    const int count = m_listBox->count();
    int newHeight =
        count > 0 ? count * m_listBox->itemHeight() + 4 * m_listBox->frameWidth() + InfoPanelHeight
                  : 5 * InfoPanelHeight;
    if (newHeight >= window->height())
        newHeight = window->height() - TitleBarHeight;
    resize(DesignWidth, newHeight);
    Screen::setWindowProperty(window);
    // The empty label sits 10 pixels under the info panel, centred across the picker's final
    // width.
    emptyLabel()->move((width() - emptyLabel()->width()) / 2, InfoPanelHeight + 10);
}

void GradePicker::setFocusControl() {
    if (parentWidget() != nullptr && parentWidget()->isVisible() && m_listBox->isVisible())
        m_listBox->setFocus();
    else
        setFocus();
}

bool GradePicker::load() {
    bool result = Screen::load();
    // The list is emptied and hidden first, so a failed Screen::load leaves only the empty label
    // showing.
    m_listBox->clear();
    setControlVisible();
    // The grades stay owned by the data module's code lists; each row's item object is a raw
    // pointer to one of them.
    m_gradesList = &g_dataModule->codeLists().gradesList();
    if (result && m_gradesList != nullptr) {
        for (const auto &grade : *m_gradesList)
            if (grade != nullptr)
                m_listBox->addItem(grade->abbrev(), grade.get());
        m_listBox->setItemIndex(m_listBox->count() > 0 ? 0 : -1);
    }
    setControlVisible();
    return result;
}

void GradePicker::keyPressEvent(QKeyEvent *event) {
    if (!event->isAutoRepeat())
        m_keyUpGuard.keyDown(event);
    Screen::keyPressEvent(event);
}

void GradePicker::keyReleaseEvent(QKeyEvent *event) {
    if (m_keyUpGuard.keyUp(event) && event->key() != Qt::Key_Delete) {
        // Index -1 lies outside the list, so reportItem posts a cancel; this is how Enter or Space
        // ends an empty picker.
        reportItem(-1, true);
        return;
    }
    Screen::keyReleaseEvent(event);
}

void GradePicker::focusOutEvent(QFocusEvent *event) {
    // Forgetting the pending press keeps a key pressed before the focus left from being paired
    // with a release after it returns.
    m_keyUpGuard.reset();
    Screen::focusOutEvent(event);
}

bool GradePicker::setGradeKey(int gradeKey) {
    if (m_listBox->count() == 0)
        return true;
    int found = 0;
    // With gradeKey 0 the loop never runs and found stays 0, so the first row is selected; an
    // empty list returns before any selection.
    for (int i = 0; gradeKey != 0 && i < m_listBox->count(); ++i)
        if (m_listBox->itemObject<GradeCode>(i)->gradeKey() == gradeKey) {
            found = i;
            break;
        }
    m_listBox->setItemIndex(found);
    m_listBox->scrollIntoView(found);
    return true;
}

int GradePicker::gradeKey() const {
    const auto *grade = m_listBox->itemObject<GradeCode>(m_listBox->itemIndex());
    // 0 whenever no item object stands at the selected index.
    return grade != nullptr ? grade->gradeKey() : 0;
}

void GradePicker::reportItem(int index, bool byKeyboard) {
    // The sheet reads the grade through gradeKey: the reported row is the selected one.
    if (index >= 0 && index < m_listBox->count()) {
        m_listBox->setItemIndex(index);
        // The second parameter tells the sheet how the choice was made: 1 by keyboard, 0 by mouse.
        postToMainWindow(WM_PICK_SELECT, PickGrade, byKeyboard ? 1 : 0);
    } else {
        postToMainWindow(WM_PICK_CANCEL);
    }
}

void GradePicker::infoPaintBoxPaint(QPainter &painter, const QRect &box) {
    painter.fillRect(box, QColor::fromRgb(InfoPanelColor));
    painter.setPen(QColor::fromRgb(SecondaryTextColor));
    // Shrinking by one pixel keeps the right and bottom border lines inside the box.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    RowCanvas canvas(painter, m_listBox->font());
    canvas.setFont(GradePointSize, false, MainTextColor);
    // The title starts 20 pixels in and is cut to fit 40 pixels short of the width, leaving 20 on
    // each side.
    canvas.textOut(20, (box.height() - m_titleHeight) / 2,
                   canvas.fit(uiText(&textGradeTitle), box.width() - 40));
}

void GradePicker::listBoxDrawItem(QPainter &painter, const QRect &rect, int index, bool selected) {
    RowCanvas canvas(painter, m_listBox->font());
    canvas.fill(rect, selected ? SelectedColor : RowColor);
    if (const auto *grade = m_listBox->itemObject<GradeCode>(index)) {
        canvas.setFont(GradePointSize, false, selected ? SelectedTextColor : MainTextColor);
        canvas.textOut(rect.left() + 20, rect.top() + 10,
                       canvas.fit(grade->abbrev(), rect.width() - 40));
    }
    // A row without an item object still gets its background and bottom line.
    canvas.bottomLine(rect);
}
