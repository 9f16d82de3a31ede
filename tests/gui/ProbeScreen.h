#pragma once

#include "core/WindowMessages.h"
#include "data/NavigationContext.h"
#include "support/ClientRig.h"
#include "support/ProgramTitles.h"
#include "ui/Screen.h"
#include "ui/ScreenRegistry.h"
#include "ui/WindowMessageEvent.h"

#include <QKeyEvent>
#include <QList>
#include <QListWidget>
#include <QMap>
#include <QScrollArea>
#include <QStringList>

#include <functional>
#include <memory>

// How a probe screen behaves, shared by the test and every probe it creates.
struct ProbeSetup {
    int screenType = SCREEN_NONE;
    bool picker = false;
    // A lesson record's title bar for its entry page (else its absence page).
    bool entry = false;
    bool withScrollBox = false;
    bool withList = false;
    // Runs inside load.
    std::function<void(Screen *)> onSetData;
    // What the probes saw, in order.
    QStringList log;
};

// A screen standing in for the ones a test needs: it answers the main window's questions as
// its setup says and logs what the window asks of it.
class ProbeScreen : public Screen {
public:
    ProbeScreen(QWidget *owner, std::shared_ptr<ProbeSetup> setup)
        : Screen(owner), m_setup(std::move(setup)) {
        if (m_setup->withScrollBox) {
            m_scrollBox = new QScrollArea(this);
            auto *content = new QWidget;
            content->resize(100, 5000);
            m_scrollBox->setWidget(content);
        }
        if (m_setup->withList) {
            m_list = new QListWidget(this);
            m_list->addItems({QStringLiteral("6.A"), QStringLiteral("6.B")});
        }
    }

    static ScreenRegistry::ScreenFactory factory(std::shared_ptr<ProbeSetup> setup) {
        return [setup](QWidget *owner) {
            auto *screen = new ProbeScreen(owner, setup);
            screen->setScreenProperty();
            return screen;
        };
    }

    void setWindowProperty(QWidget *window) override {
        placeFullHeight(window);
        if (m_scrollBox != nullptr)
            m_scrollBox->setGeometry(0, 100, width(), height() - 100);
    }
    bool load() override {
        m_setup->log << QStringLiteral("setdata %1").arg(m_setup->screenType);
        if (m_setup->onSetData)
            m_setup->onSetData(this);
        m_setup->log << QStringLiteral("setdata done %1").arg(m_setup->screenType);
        return true;
    }
    void refresh() override { m_setup->log << QStringLiteral("refresh"); }
    int screenType() const override { return m_setup->screenType; }
    bool isPickData() const override { return m_setup->picker; }
    // The title bar of the program's screen for the same message (a lesson record on the
    // entry page when the setup says so).
    TitleBarContent titleBar(const NavigationContext *context) const override {
        return programTitleBar(static_cast<unsigned>(m_setup->screenType), context, m_setup->entry);
    }
    void executeKeyDown(QKeyEvent *event) override {
        m_setup->log << QStringLiteral("key %1").arg(event->key());
    }
    QAbstractScrollArea *wheelScrollBox() const override { return m_scrollBox; }
    QScrollArea *scrollBox() const { return m_scrollBox; }
    QListWidget *list() const { return m_list; }

protected:
    bool windowMessage(const WindowMessageEvent &message) override {
        m_setup->log << QStringLiteral("message %1 %2 %3")
                            .arg(message.msg())
                            .arg(message.wParam())
                            .arg(message.lParam());
        return true;
    }

private:
    std::shared_ptr<ProbeSetup> m_setup;
    QScrollArea *m_scrollBox = nullptr;
    QListWidget *m_list = nullptr;
};

// A screen that offers a picker, and the picker: the picker reports its choice (or its
// cancel) to the main window, the screen hides it and logs the result.
class PickerScreen : public Screen {
public:
    explicit PickerScreen(QWidget *owner) : Screen(owner) {}
    void setWindowProperty(QWidget *window) override { placeFullHeight(window); }
    void choose(qintptr value) { postToMainWindow(WM_PICK_SELECT, 7, value); }
    void cancel() { postToMainWindow(WM_PICK_CANCEL); }
};

class PickingScreen : public Screen {
public:
    PickingScreen(QWidget *owner, QStringList *log) : Screen(owner), m_log(log) {}
    void setWindowProperty(QWidget *window) override { placeFullHeight(window); }
    int screenType() const override { return 1133; }
    TitleBarContent titleBar(const NavigationContext *context) const override {
        return programTitleBar(WM_GRADING_CLASS, context);
    }
    bool isPickData() const override { return isPickerShown(); }
    void openPicker() {
        if (m_picker == nullptr)
            m_picker = createPicker<PickerScreen>();
        showPicker(m_picker);
    }
    PickerScreen *picker() const { return m_picker; }
    // Opens the next screen with a chosen pupil the common way.
    bool openPupil(int pupilKey) {
        return openNextScreen(
            {1133}, std::make_unique<NavigationContext>(), 1135,
            [pupilKey](NavigationContext &next) { next.setActiveKey1(pupilKey + 1000); }, 0,
            pupilKey, 0);
    }

protected:
    bool windowMessage(const WindowMessageEvent &message) override {
        *m_log << QStringLiteral("picker %1 %2 %3")
                      .arg(message.msg())
                      .arg(message.wParam())
                      .arg(message.lParam());
        hidePicker(m_picker);
        return true;
    }

private:
    QStringList *m_log;
    PickerScreen *m_picker = nullptr;
};

// Registers a probe screen on rig for each of messages, each running onSetData inside its
// load; their setups by message.
inline QMap<unsigned, std::shared_ptr<ProbeSetup>>
registerProbes(ClientRig &rig, const QList<unsigned> &messages,
               const std::function<void(Screen *)> &onSetData = {}) {
    QMap<unsigned, std::shared_ptr<ProbeSetup>> probes;
    for (const unsigned message : messages) {
        auto setup = std::make_shared<ProbeSetup>();
        setup->screenType = static_cast<int>(message);
        setup->onSetData = onSetData;
        probes[message] = setup;
        rig.registerScreen(message, ProbeScreen::factory(setup));
    }
    return probes;
}
