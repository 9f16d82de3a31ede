/*
 * Lays out two labels and a button in a centred column, then checks the connection to the
 * configured access point. After load, a single-shot timer runs the same check as the button. The
 * check calls the data module's startCommunication. On success it posts WM_LOGIN to the main
 * window; on failure it shows the failure text and enables the button so the user can try again.
 * Each label change resizes the label to its text, and screenResize centres all three controls
 * again, so text changes are followed by screenResize.
 */
#include "screens/ConnectingScreen.h"

#include "core/Messages.h"
#include "core/Settings.h"
#include "core/WindowMessages.h"
#include "data/DataModule.h"
#include "screens/ScreenControls.h"
#include "screens/ScreenTexts.h"
#include "ui/UiTexts.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

constexpr int ConnectingPointSize = 11;
constexpr int AccessPointPointSize = 9;
constexpr int ButtonPointSize = 10;
// The short delay lets load return and the screen paint once before the blocking check begins.
constexpr int CheckDelayMs = 50;

QString checkingText(const QString &kind) {
    return resStringFmt(&textVerificationAccessPoint, {kind});
}

} // namespace

ConnectingScreen::ConnectingScreen(QWidget *owner)
    : Screen(owner), m_connectingLabel(new QLabel(this)), m_accessPointLabel(new QLabel(this)),
      m_connectButton(new QPushButton(this)), m_connectTimer(new QTimer(this)) {
    // Design size only; screenResize later centres the controls against the actual width.
    resize(580, 580);
    m_connectingLabel->setObjectName(QStringLiteral("PripojeniLabel"));
    m_connectingLabel->setAlignment(Qt::AlignHCenter);
    m_accessPointLabel->setObjectName(QStringLiteral("PristupovyBodLabel"));
    m_accessPointLabel->setAlignment(Qt::AlignHCenter);
    m_connectButton->setObjectName(QStringLiteral("PripojitButton"));
    m_connectButton->setText(uiText(&textConnectButton));
    connect(m_connectButton, &QPushButton::clicked, this, &ConnectingScreen::connectToServer);
    m_connectTimer->setObjectName(QStringLiteral("PripojitTimer"));
    m_connectTimer->setSingleShot(true);
    m_connectTimer->setInterval(CheckDelayMs);
    connect(m_connectTimer, &QTimer::timeout, this, &ConnectingScreen::connectTimerTimer);
}

void ConnectingScreen::setScreenProperty() {
    setBackgroundColor(QColor::fromRgb(ScreenBackgroundColor));
    setPointSize(m_connectingLabel, ConnectingPointSize);
    setTextColor(m_connectingLabel, SecondaryTextColor);
    setPointSize(m_accessPointLabel, AccessPointPointSize);
    setTextColor(m_accessPointLabel, SecondaryTextColor);
    setPointSize(m_connectButton, ButtonPointSize);
    m_connectButton->resize(240, 35);

    // The labels are sized first so their heights are known for stacking: the connecting label at
    // y 10, the access point label 5 px below it, the button 20 px below that. Only y is set here;
    // x comes from screenResize.
    autoSizeLabel(m_connectingLabel);
    autoSizeLabel(m_accessPointLabel);
    m_connectingLabel->move(m_connectingLabel->x(), 10);
    m_accessPointLabel->move(m_accessPointLabel->x(),
                             m_connectingLabel->y() + m_connectingLabel->height() + 5);
    m_connectButton->move(m_connectButton->x(),
                          m_accessPointLabel->y() + m_accessPointLabel->height() + 20);
    screenResize();
}

void ConnectingScreen::setControlVisible() {}

void ConnectingScreen::setWindowProperty(QWidget *window) {
    placeFullHeight(window, false);
}

void ConnectingScreen::setFocusControl() {}

int ConnectingScreen::screenType() const {
    return WM_CONNECTING;
}

void ConnectingScreen::screenResize() {
    Screen::screenResize();
    for (QWidget *control :
         std::initializer_list<QWidget *>{m_connectingLabel, m_accessPointLabel, m_connectButton})
        centreHorizontally(control, width());
}

bool ConnectingScreen::load() {
    bool result = Screen::load();
    if (result) {
        setLabelText(m_connectingLabel, checkingText(QString()));
        setLabelText(m_accessPointLabel, QString());
        // The button stays disabled during the check and is enabled again only when the check
        // fails.
        m_connectButton->setEnabled(false);
        setLabelText(m_connectingLabel, checkingText(uiText(&textDirectAccessPoint)));
        setLabelText(m_accessPointLabel,
                     resStringFmt(&textAccessPointAddress,
                                  {g_settings->tarvelAddress(), g_settings->tarvelPortStr()}));
        // The check is not run inside load but after CheckDelayMs, so the screen shows before the
        // interface blocks.
        m_connectTimer->start();
    }
    // Runs even when Screen::load fails, so the controls are still centred.
    screenResize();
    return result;
}

void ConnectingScreen::connectTimerTimer() {
    m_connectTimer->stop();
    connectToServer();
}

// The check blocks the user interface, so the texts are painted before it starts.
void ConnectingScreen::connectToServer() {
    setLabelText(m_connectingLabel, checkingText(uiText(&textDirectAccessPoint)));
    m_connectButton->setEnabled(false);
    screenResize();
    // repaint paints at once, whereas update would queue a paint that runs only after the blocking
    // check has finished.
    repaint();

    const bool ok = g_dataModule->startCommunication();
    // On success the button stays disabled; the login message posted to the main window takes
    // over.
    if (ok) {
        postToMainWindow(WM_LOGIN);
        return;
    }
    setLabelText(m_connectingLabel, uiText(&textFailedCommunication));
    m_connectButton->setEnabled(true);
    screenResize();
}

// The labels size themselves to their text.
void ConnectingScreen::setLabelText(QLabel *label, const QString &text) {
    label->setText(text);
    // autoSizeLabel changes the label's width, so callers follow with screenResize to centre it
    // again.
    autoSizeLabel(label);
}

TitleBarContent ConnectingScreen::titleBar(const NavigationContext *) const {
    return TitleBarContent::shown(uiText(&textAppCaption), uiText(&textTitleConnecting),
                                  {TitleBarAction::Settings});
}
