/*
 * A screen that lists kinds of absence under a painted title band and reports the chosen item to
 * the main window. load copies an AbsenceLoad into the picker's own, then fills the list with
 * items that point at the copied kinds. The list must therefore be cleared before the copy
 * replaces them, and deleted before the copy is destroyed. The AbsenceKindPainter measures once in
 * the constructor and widens its abbreviation column on each load. Key releases and mouse releases
 * in the list both end in reportChoice, which posts a select or a cancel.
 */
#include "screens/AbsenceKindPicker.h"

#include "core/Messages.h"
#include "core/WindowMessages.h"
#include "data/AbsenceQueries.h"
#include "screens/AbsenceTexts.h"
#include "ui/OwnerDrawnList.h"
#include "ui/PaintBox.h"
#include "ui/RowCanvas.h"

#include <QLabel>
#include <QPainter>

#include <vector>

namespace {

constexpr int PickerWidth = 300;
constexpr int InfoPanelHeight = 40;
constexpr int TitlePointSize = 14;
constexpr QRgb InfoColor = 0xC0C0C0;
constexpr QRgb InfoBorderColor = 0x808080;
// What the list's border takes, four times its bevel.
constexpr int ListBevels = 4;

} // namespace

AbsenceKindPicker::AbsenceKindPicker(QWidget *owner)
    : Screen(owner), m_infoPanel(new QWidget(this)), m_listBox(new OwnerDrawnList(this)),
      m_absenceLoad(std::make_unique<AbsenceLoad>()) {
    m_infoPanel->setObjectName(QStringLiteral("InfoPanel"));
    m_infoPaintBox = new PaintBox(m_infoPanel, [this](QPainter &painter, const QRect &rect) {
        infoPaintBoxPaint(painter, rect);
    });
    m_infoPaintBox->setObjectName(QStringLiteral("InfoPaintBox"));
    m_listBox->setObjectName(QStringLiteral("SeznamListBox"));
    m_listBox->setAccessibleName(uiText(&textAbsenceKindListName));
    setAccessibleName(uiText(&textChooseAbsenceKind));
    // The height before anything is loaded: five band heights, the same as the empty case in
    // setWindowProperty.
    resize(PickerWidth, 5 * InfoPanelHeight);

    m_painter.initItemSizes(m_listBox->font());
    m_listBox->setItemHeight(m_painter.itemHeight());
    // Centres the title, at its point size, vertically in the band.
    m_titleTop =
        (InfoPanelHeight - RowCanvas::textHeight(m_infoPaintBox->font(), TitlePointSize)) / 2;
    m_listBox->setDrawItem([this](QPainter &painter, const QRect &rect, int index, bool selected) {
        m_painter.drawItem(painter, m_listBox->font(), rect,
                           m_listBox->itemObject<AbsenceKind>(index), selected);
    });
    connect(m_listBox, &OwnerDrawnList::itemKeyUp, this, [this](int key) { listBoxKeyUp(key); });
    connect(m_listBox, &OwnerDrawnList::itemMouseUp, this,
            [this](int index, Qt::MouseButton) { listBoxMouseUp(index); });
}

// Members are destroyed before the QWidget base deletes its children, so the list is deleted here,
// while the kinds its items point at still exist.
AbsenceKindPicker::~AbsenceKindPicker() {
    // The list's items point at the kinds of m_absenceLoad.
    delete m_listBox;
}

void AbsenceKindPicker::setScreenProperty() {
    setListScreenAppearance();
    m_listBox->setBackgroundColor(Qt::white);
}

void AbsenceKindPicker::setControlVisible() {
    // The empty label takes the list's place when load gave no kinds.
    const bool any = m_listBox->count() > 0;
    m_listBox->setVisible(any);
    emptyLabel()->setVisible(!any);
}

void AbsenceKindPicker::setWindowProperty(QWidget *window) {
    if (window == nullptr)
        return;
    // With 6 kinds 50 pixels high this is 300 + 4 + 40 = 344 pixels; with none it is five band
    // heights.
    int h = m_listBox->count() > 0
                ? m_listBox->count() * m_listBox->itemHeight() + ListBevels + InfoPanelHeight
                : 5 * InfoPanelHeight;
    // If the panel would not fit the window, it is cut to the window's height less the title bar.
    if (h >= window->height())
        h = window->height() - TitleBarHeight;
    setGeometry((window->width() - width()) / 2, (window->height() - h) / 2, width(), h);
    m_infoPanel->setGeometry(0, 0, width(), InfoPanelHeight);
    m_infoPaintBox->setGeometry(m_infoPanel->rect());
    m_listBox->setGeometry(0, InfoPanelHeight, width(), h - InfoPanelHeight);
    // The empty label sits centred, 10 pixels below the band.
    emptyLabel()->move((width() - emptyLabel()->width()) / 2, InfoPanelHeight + 10);
}

void AbsenceKindPicker::setFocusControl() {
    // Focus is given only while both the list and its window are shown.
    if (m_listBox->isVisible() && window()->isVisible())
        m_listBox->setFocus();
}

bool AbsenceKindPicker::load(const AbsenceLoad *absenceLoad) {
    // If Screen::load refuses, the list and the copied kinds stay as they were.
    if (!Screen::load())
        return false;
    // Cleared before assign replaces the kinds that its items point at.
    m_listBox->clear();
    // If assign fails, the list stays empty and setControlVisible below shows the empty label.
    const bool result = m_absenceLoad->assign(absenceLoad);
    if (result) {
        m_painter.fitAbbrevWidth(m_listBox->font(), m_absenceLoad->absenceKindList());
        std::vector<OwnerDrawnItem> items;
        // Each item holds a plain pointer to a kind owned by m_absenceLoad.
        for (const auto &kind : m_absenceLoad->absenceKindList())
            items.push_back(
                {kind->displayText(), QVariant::fromValue<const AbsenceKind *>(kind.get())});
        m_listBox->setItems(std::move(items));
    }
    // Selects the first kind, or -1 for no selection when the list is empty.
    m_listBox->setItemIndex(m_listBox->count() > 0 ? 0 : -1);
    setControlVisible();
    return result;
}

bool AbsenceKindPicker::setAbsenceKindKey(int absenceKindKey) {
    // A search from the top, so when keys repeat, the first item with the key wins.
    for (int i = 0; i < m_listBox->count(); ++i)
        if (m_listBox->itemObject<AbsenceKind>(i)->m_absenceKindKey == absenceKindKey) {
            m_listBox->setItemIndex(i);
            m_listBox->scrollIntoView(i);
            return true;
        }
    // With no match the selection is cleared, so absenceKindKey then returns 0.
    m_listBox->setItemIndex(-1);
    return false;
}

int AbsenceKindPicker::absenceKindKey() const {
    const auto *kind = m_listBox->itemObject<AbsenceKind>(m_listBox->itemIndex());
    // 0 stands for no kind when no item is selected.
    return kind != nullptr ? kind->m_absenceKindKey : 0;
}

// The title on a silver band with a grey border.
void AbsenceKindPicker::infoPaintBoxPaint(QPainter &painter, const QRect &rect) {
    painter.fillRect(rect, QColor::fromRgb(InfoColor));
    painter.setPen(QColor::fromRgb(InfoBorderColor));
    // The inset rectangle keeps the border's right and bottom lines inside rect.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    RowCanvas canvas(painter, m_infoPaintBox->font());
    canvas.setFont(TitlePointSize, false, MainTextColor);
    // A 20-pixel margin on each side; a longer title is cut to fit.
    canvas.textOut(rect.left() + 20, rect.top() + m_titleTop,
                   canvas.fit(uiText(&textChooseAbsenceKind), rect.width() - 40));
}

// Only keys that also went down in the list: the Enter that opened the picker went down
// elsewhere.
void AbsenceKindPicker::listBoxKeyUp(int key) {
    // Return, Enter and Space choose the selected item; any other key does nothing.
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)
        reportChoice(m_listBox->itemIndex(), true);
}

void AbsenceKindPicker::listBoxMouseUp(int index) {
    // The released item's index is passed on as it is; reportChoice cancels for one outside the
    // list.
    reportChoice(index, false);
}

void AbsenceKindPicker::reportChoice(int index, bool fromKeyboard) {
    // The last parameter is 1 for a keyboard choice and 0 for a mouse choice; the chosen kind is
    // read afterwards with absenceKindKey.
    if (index < 0 || index >= m_listBox->count())
        postToMainWindow(WM_PICK_CANCEL, 0, 0);
    else
        postToMainWindow(WM_PICK_SELECT, 0, fromKeyboard ? 1 : 0);
}
