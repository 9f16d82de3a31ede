#pragma once

#include "core/NavigationContext.h"
#include "core/WindowMessages.h"
#include "support/ClientRig.h"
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
    int ScreenType = SCREEN_NONE;
    bool Picker = false;
    bool AddColumnKey = false;
    bool Zapis = false;
    bool WithScrollBox = false;
    bool WithList = false;
    // Runs inside SetData.
    std::function<void(TBaseFrame *)> OnSetData;
    // What the probes saw, in order.
    QStringList Log;
};

// A screen standing in for the ones a test needs: it answers the main window's questions as
// its setup says and logs what the window asks of it.
class ProbeFrame : public TBaseFrame {
public:
    ProbeFrame(QWidget *AOwner, std::shared_ptr<ProbeSetup> ASetup)
        : TBaseFrame(AOwner), FSetup(std::move(ASetup)) {
        if (FSetup->WithScrollBox) {
            FScrollBox = new QScrollArea(this);
            auto *content = new QWidget;
            content->resize(100, 5000);
            FScrollBox->setWidget(content);
        }
        if (FSetup->WithList) {
            FList = new QListWidget(this);
            FList->addItems({QStringLiteral("6.A"), QStringLiteral("6.B")});
        }
    }

    static TScreenRegistry::TFrameFactory Factory(std::shared_ptr<ProbeSetup> ASetup) {
        return [ASetup](QWidget *AOwner) {
            auto *frame = new ProbeFrame(AOwner, ASetup);
            frame->SetFrameProperty();
            return frame;
        };
    }

    void SetFormProperty(QWidget *AForm) override {
        PlaceFullHeight(AForm);
        if (FScrollBox != nullptr)
            FScrollBox->setGeometry(0, 100, width(), height() - 100);
    }
    bool SetData() override {
        FSetup->Log << QStringLiteral("setdata %1").arg(FSetup->ScreenType);
        if (FSetup->OnSetData)
            FSetup->OnSetData(this);
        FSetup->Log << QStringLiteral("setdata done %1").arg(FSetup->ScreenType);
        return true;
    }
    void Refresh() override { FSetup->Log << QStringLiteral("refresh"); }
    int GetFrameScreenType() const override { return FSetup->ScreenType; }
    bool IsVyberData() const override { return FSetup->Picker; }
    bool IsAddColumnKeyScreen() const override { return FSetup->AddColumnKey; }
    bool IsTridniKnihaZaznamZapis() const override { return FSetup->Zapis; }
    void ExecuteKeyDown(QKeyEvent *AEvent) override {
        FSetup->Log << QStringLiteral("key %1").arg(AEvent->key());
    }
    QAbstractScrollArea *WheelScrollBox() const override { return FScrollBox; }
    QScrollArea *ScrollBox() const { return FScrollBox; }
    QListWidget *List() const { return FList; }

protected:
    bool WindowMessage(const TWindowMessageEvent &AMessage) override {
        FSetup->Log << QStringLiteral("message %1 %2 %3")
                           .arg(AMessage.Msg())
                           .arg(AMessage.WParam())
                           .arg(AMessage.LParam());
        return true;
    }

private:
    std::shared_ptr<ProbeSetup> FSetup;
    QScrollArea *FScrollBox = nullptr;
    QListWidget *FList = nullptr;
};

// A screen that offers a picker, and the picker: the picker reports its choice (or its
// cancel) to the main window, the screen hides it and logs the result.
class PickerFrame : public TBaseFrame {
public:
    explicit PickerFrame(QWidget *AOwner) : TBaseFrame(AOwner) {}
    void SetFormProperty(QWidget *AForm) override { PlaceFullHeight(AForm); }
    void Choose(qintptr AValue) { PostToMainForm(WM_VYBER_SELECT, 7, AValue); }
    void Cancel() { PostToMainForm(WM_VYBER_CANCEL); }
};

class PickingFrame : public TBaseFrame {
public:
    PickingFrame(QWidget *AOwner, QStringList *ALog) : TBaseFrame(AOwner), FLog(ALog) {}
    void SetFormProperty(QWidget *AForm) override { PlaceFullHeight(AForm); }
    int GetFrameScreenType() const override { return 1133; }
    bool IsVyberData() const override { return IsPickerShown(); }
    void OpenPicker() {
        if (FPicker == nullptr)
            FPicker = CreatePicker<PickerFrame>();
        ShowPicker(FPicker);
    }
    PickerFrame *Picker() const { return FPicker; }
    // Opens the next screen with a chosen pupil the common way.
    bool OpenPupil(int APKZak) {
        return OpenNextScreen(
            {1133}, std::make_unique<TActivityRec>(), 1135,
            [APKZak](TActivityRec &ANext) { ANext.SetPKAktivni1(APKZak + 1000); }, 0, APKZak, 0);
    }

protected:
    bool WindowMessage(const TWindowMessageEvent &AMessage) override {
        *FLog << QStringLiteral("picker %1 %2 %3")
                     .arg(AMessage.Msg())
                     .arg(AMessage.WParam())
                     .arg(AMessage.LParam());
        HidePicker(FPicker);
        return true;
    }

private:
    QStringList *FLog;
    PickerFrame *FPicker = nullptr;
};

// Registers a probe screen on ARig for each of AMessages, each running AOnSetData inside its
// SetData; their setups by message.
inline QMap<unsigned, std::shared_ptr<ProbeSetup>>
RegisterProbes(ClientRig &ARig, const QList<unsigned> &AMessages,
               const std::function<void(TBaseFrame *)> &AOnSetData = {}) {
    QMap<unsigned, std::shared_ptr<ProbeSetup>> probes;
    for (const unsigned message : AMessages) {
        auto setup = std::make_shared<ProbeSetup>();
        setup->ScreenType = static_cast<int>(message);
        setup->OnSetData = AOnSetData;
        probes[message] = setup;
        ARig.Register(message, ProbeFrame::Factory(setup));
    }
    return probes;
}
