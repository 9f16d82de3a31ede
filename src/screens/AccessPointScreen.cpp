/*
 * Builds the screen where the activation key, the server address and the port are typed, fills the
 * edits from the global settings on load and writes them back on save. The constructor creates
 * every control and fixes the tab order, but nothing is placed until setScreenProperty runs,
 * because the layout needs the edits' heights and the labels' widths at their final font sizes.
 * Saving goes through checkData, which reads the trimmed text of each edit. Only once the
 * configuration has been written does the screen post the message that moves the main window on to
 * connecting. A tool button inside the key edit switches the key between masked and plain text.
 */
#include "screens/AccessPointScreen.h"

#include "core/Messages.h"
#include "core/Settings.h"
#include "core/WindowMessages.h"
#include "screens/ScreenControls.h"
#include "screens/ScreenTexts.h"
#include "ui/AccessibleRoles.h"
#include "ui/SvgIcons.h"
#include "ui/UiTexts.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>

namespace {

constexpr int LabelPointSize = 10;
constexpr int EditPointSize = 13;
constexpr int ButtonPointSize = 10;
// A TCP port has at most five digits.
constexpr int PortDigits = 5;
constexpr int MaxPort = 65535;

// Passes the label and its edit to nameByLabel, so each edit is tied to the label that names it.
QLabel *createLabel(QWidget *parent, const UiText &text, QLineEdit *buddy, const char *name) {
    auto *label = new QLabel(uiText(&text), parent);
    label->setObjectName(QString::fromLatin1(name));
    nameByLabel(buddy, label);
    return label;
}

// Only the width is final here; setScreenProperty replaces the height once the font size is known.
QLineEdit *createEdit(QWidget *parent, int width, const char *name) {
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->resize(width, edit->height());
    return edit;
}

} // namespace

AccessPointScreen::AccessPointScreen(QWidget *owner)
    : Screen(owner), m_activationKeyEdit(createEdit(this, 150, "AktivacniKlicEdit")),
      m_addressEdit(createEdit(this, 250, "AdresaEdit")),
      m_portEdit(createEdit(this, 80, "PortEdit")), m_saveButton(new QPushButton(this)),
      m_showKeyAction(new QAction(this)), m_showKeyButton(new QToolButton(m_activationKeyEdit)) {
    resize(500, 300);
    m_activationKeyLabel =
        createLabel(this, textActivationKeyLabel, m_activationKeyEdit, "AktivacniKlicLabel");
    m_addressLabel = createLabel(this, textAddressLabel, m_addressEdit, "AdresaLabel");
    m_portLabel = createLabel(this, textPortLabel, m_portEdit, "PortLabel");
    // Only the key edit gets a fixed top. setScreenProperty stacks the address and port edits
    // below it, so changing this value moves all three.
    m_activationKeyEdit->move(0, 90);

    // The activation key is the access point's credential: masked unless asked for.
    m_activationKeyEdit->setEchoMode(QLineEdit::Password);
    m_showKeyAction->setObjectName(QStringLiteral("ShowKeyAction"));
    m_showKeyAction->setCheckable(true);
    m_showKeyAction->setIcon(
        QIcon(renderSvgIcon(QStringLiteral(":/vm_screens/icons/showkey.svg"), 24)));
    m_showKeyAction->setToolTip(uiText(&textShowActivationKey));
    connect(m_showKeyAction, &QAction::toggled, this, &AccessPointScreen::showKeyToggled);
    // A button of its own inside the edit, so that Tab reaches it and Space toggles it.
    m_showKeyButton->setObjectName(QStringLiteral("ShowKeyButton"));
    m_showKeyButton->setDefaultAction(m_showKeyAction);
    m_showKeyButton->setAutoRaise(true);
    m_showKeyButton->setFocusPolicy(Qt::StrongFocus);
    m_showKeyButton->setCursor(Qt::ArrowCursor);
    m_showKeyButton->setStyleSheet(
        QStringLiteral("QToolButton { border: 1px solid transparent; }"
                       "QToolButton:focus { border: 1px solid #287A38; }"));
    // Tab goes from the key edit to the show-key button inside it, then on through the address,
    // the port and Save.
    setTabOrder(m_activationKeyEdit, m_showKeyButton);
    setTabOrder(m_showKeyButton, m_addressEdit);
    setTabOrder(m_addressEdit, m_portEdit);
    setTabOrder(m_portEdit, m_saveButton);

    // The validator accepts at most five digits and also an empty text. The range is left to
    // checkData: for example, "70000" passes here but is rejected there.
    m_portEdit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(PortDigits)), m_portEdit));
    m_portEdit->setMaxLength(PortDigits);

    m_saveButton->setObjectName(QStringLiteral("UlozitButton"));
    m_saveButton->setText(uiText(&textSaveButton));
    connect(m_saveButton, &QPushButton::clicked, this, &AccessPointScreen::saveButtonClick);
}

void AccessPointScreen::setScreenProperty() {
    for (QLabel *label : {m_activationKeyLabel, m_addressLabel, m_portLabel}) {
        setPointSize(label, LabelPointSize);
        autoSizeLabel(label);
    }
    for (QLineEdit *edit : {m_activationKeyEdit, m_addressEdit, m_portEdit}) {
        setPointSize(edit, EditPointSize);
        edit->resize(edit->width(), edit->sizeHint().height());
    }
    // The button is a square 4 pixels shorter than the edit, set 2 pixels in from its top and
    // right edges. The right text margin keeps typed characters from running under it. For
    // example, an edit 30 high gives a 26-pixel button, a 20-pixel icon and a 28-pixel margin.
    const int buttonSide = m_activationKeyEdit->height() - 4;
    m_showKeyButton->setGeometry(m_activationKeyEdit->width() - buttonSide - 2, 2, buttonSide,
                                 buttonSide);
    m_showKeyButton->setIconSize(QSize(buttonSide - 6, buttonSide - 6));
    m_activationKeyEdit->setTextMargins(0, 0, buttonSide + 2, 0);
    setPointSize(m_saveButton, ButtonPointSize);
    m_saveButton->resize(240, 35);

    // Centres the address row, which is its label, a 15-pixel gap and its edit, and gives every
    // label and every edit that same left edge. For example, width 500, label 80 and edit 250 give
    // labelLeft 77 and editLeft 172.
    const int labelLeft = (width() - m_addressLabel->width() - m_addressEdit->width() - 15) / 2;
    const int editLeft = labelLeft + m_addressLabel->width() + 15;
    for (QLabel *label : {m_activationKeyLabel, m_addressLabel, m_portLabel})
        label->move(labelLeft, label->y());
    for (QLineEdit *edit : {m_activationKeyEdit, m_addressEdit, m_portEdit})
        edit->move(editLeft, edit->y());
    // The save button's right edge lines up with the address edit's right edge.
    m_saveButton->move(editLeft + m_addressEdit->width() - m_saveButton->width(),
                       m_saveButton->y());

    // The vertical stacking comes after the horizontal placement: 10 pixels between the edits and
    // 20 before the button, all measured from the key edit's fixed top.
    m_addressEdit->move(m_addressEdit->x(),
                        m_activationKeyEdit->y() + m_activationKeyEdit->height() + 10);
    m_portEdit->move(m_portEdit->x(), m_addressEdit->y() + m_addressEdit->height() + 10);
    m_saveButton->move(m_saveButton->x(), m_portEdit->y() + m_portEdit->height() + 20);
    centreLabelOnEdit(m_activationKeyLabel, m_activationKeyEdit);
    centreLabelOnEdit(m_addressLabel, m_addressEdit);
    centreLabelOnEdit(m_portLabel, m_portEdit);
}

bool AccessPointScreen::load() {
    if (!Screen::load())
        return false;
    // Runs only if the base load succeeded; the port comes back from the settings already as text.
    m_activationKeyEdit->setText(g_settings->activationKey());
    m_addressEdit->setText(g_settings->tarvelAddress());
    m_portEdit->setText(g_settings->tarvelPortStr());
    return true;
}

void AccessPointScreen::setFocusControl() {
    if (window()->isVisible())
        m_activationKeyEdit->setFocus();
}

void AccessPointScreen::screenResize() {
    centreInParentWindow();
}

int AccessPointScreen::screenType() const {
    return WM_ACCESS_POINT;
}

QString AccessPointScreen::activationKey() const {
    return m_activationKeyEdit->text().trimmed();
}

QString AccessPointScreen::address() const {
    return m_addressEdit->text().trimmed();
}

// Empty or non-numeric text yields 0, so checkData treats both as a missing port.
int AccessPointScreen::port() const {
    bool isNumber = false;
    const int port = m_portEdit->text().trimmed().toInt(&isNumber);
    return isNumber ? port : 0;
}

// Checks the fields in screen order and stops at the first fault; rejectInput receives the edit
// the message is about.
bool AccessPointScreen::checkData() {
    if (activationKey().isEmpty()) {
        rejectInput(textNoActivationKey, m_activationKeyEdit);
        return false;
    }
    if (address().isEmpty()) {
        rejectInput(textNoAddress, m_addressEdit);
        return false;
    }
    if (port() == 0) {
        rejectInput(textNoPort, m_portEdit);
        return false;
    }
    // Five digits allow numbers that are no TCP port.
    if (port() > MaxPort) {
        rejectInput(textPortOutsideRange, m_portEdit);
        return false;
    }
    return true;
}

void AccessPointScreen::saveButtonClick() {
    if (!checkData())
        return;
    g_settings->setActivationKey(activationKey());
    g_settings->setTarvelAddress(address());
    g_settings->setTarvelPort(port());
    // If the configuration cannot be written, the screen stays where it is and no connecting
    // message is posted.
    if (!g_settings->saveConfiguration())
        return;
    postToMainWindow(WM_CONNECTING);
}

void AccessPointScreen::showKeyToggled(bool shown) {
    m_activationKeyEdit->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
    m_showKeyAction->setToolTip(uiText(shown ? &textHideActivationKey : &textShowActivationKey));
}

// Enter anywhere on the screen presses the save button.
void AccessPointScreen::keyPressEvent(QKeyEvent *event) {
    // click() goes through saveButtonClick with all its checks, just as a mouse press does; any
    // other key goes to the base screen.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        m_saveButton->click();
        return;
    }
    Screen::keyPressEvent(event);
}

// The context is ignored: the title is the same wherever the navigation stands.
TitleBarContent AccessPointScreen::titleBar(const NavigationContext *) const {
    return TitleBarContent::shown(uiText(&textAppCaption), uiText(&textTitleAccessPoint));
}
