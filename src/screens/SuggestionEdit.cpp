#include "screens/SuggestionEdit.h"

#include "core/Notifier.h"
#include "screens/TypingLimit.h"
#include "ui/OwnerDrawnList.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>

namespace {

constexpr int MaxShownItems = 8;
// The list's border, 2 px on each side.
constexpr int ListBoxFrame = 4;

} // namespace

// Sees every key of the application before the main window, which would take Escape as Storno.
class TOfferEscapeFilter : public QObject {
public:
    explicit TOfferEscapeFilter(TOfferEdit *AOffer) : FOffer(AOffer) {
        qApp->installEventFilter(this);
    }
    ~TOfferEscapeFilter() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override {
        return AEvent->type() == QEvent::KeyPress && FOffer->EscapeKey(AWatched, AEvent);
    }

private:
    TOfferEdit *FOffer;
};

int TOfferEditDataList::VyberCount() const {
    int count = 0;
    for (const auto &offer : *this)
        if (offer != nullptr && offer->IsVyber())
            ++count;
    return count;
}

TOfferEdit::TOfferEdit() = default;

TOfferEdit::~TOfferEdit() {
    FEscapeFilter.reset();
    if (FEdit != nullptr)
        FEdit->removeEventFilter(this);
    if (FListBox != nullptr) {
        FListBox->removeEventFilter(this);
        FListBox->viewport()->removeEventFilter(this);
    }
}

void TOfferEdit::SetEditListBox(QLineEdit *AEdit, TOwnerDrawnList *AListBox) {
    FEdit = AEdit;
    FListBox = AListBox;
    if (FEdit != nullptr) {
        FEdit->installEventFilter(this);
        connect(FEdit, &QLineEdit::textChanged, this, [this] { EditChange(); });
    }
    if (FListBox != nullptr) {
        FListBox->installEventFilter(this);
        FListBox->viewport()->installEventFilter(this);
    }
    if (FEdit != nullptr && FListBox != nullptr) {
        FListBox->hide();
        PlaceListBox();
        FEscapeFilter = std::make_unique<TOfferEscapeFilter>(this);
    }
}

void TOfferEdit::PlaceListBox() {
    if (FEdit == nullptr || FListBox == nullptr)
        return;
    const QRect edit = FEdit->geometry();
    FListBox->setGeometry(edit.left(), edit.top() + edit.height() + 1, edit.width(),
                          FListBox->height());
}

bool TOfferEdit::Clear() {
    FOfferList.Clear();
    return true;
}

bool TOfferEdit::Add(const QString &AText) {
    return AddData(AText, QVariant());
}

bool TOfferEdit::AddData(const QString &AText, const QVariant &ARecD) {
    FOfferList.Add(std::make_unique<TOfferEditDataRec>(AText, ARecD));
    return true;
}

bool TOfferEdit::IsOfferShown() const {
    return FListBox != nullptr && FListBox->isVisibleTo(FListBox->parentWidget());
}

bool TOfferEdit::ShowOffer() {
    if (FListBox == nullptr)
        return false;
    const int count = FListBox->Count();
    if (count > 0)
        FListBox->resize(FListBox->width(),
                         qMin(count, MaxShownItems) * FListBox->ItemHeight() + ListBoxFrame);
    if (IsOfferShown() || count == 0)
        return true;
    FListBox->raise();
    FListBox->show();
    // Painted at once, also while the user goes on typing.
    ProcessPendingMessages();
    return true;
}

bool TOfferEdit::HideOffer() {
    if (FListBox == nullptr)
        return false;
    if (IsOfferShown()) {
        FListBox->hide();
        if (QWidget *parent = FListBox->parentWidget())
            parent->update();
        ProcessPendingMessages();
    }
    return true;
}

void TOfferEdit::EditChange() {
    if (!FIsActive || FEdit == nullptr)
        return;
    if (FEdit->text().isEmpty()) {
        HideOffer();
        return;
    }
    Filter();
    Refill();
    ShowOffer();
}

void TOfferEdit::Filter() {
    const QString text = FEdit != nullptr ? FEdit->text() : QString();
    for (const auto &offer : FOfferList)
        offer->SetIsVyber(offer->Text().contains(text, Qt::CaseSensitive));
}

void TOfferEdit::Refill() {
    if (FListBox == nullptr)
        return;
    const bool all = FOfferList.VyberCount() == 0;
    std::vector<TOwnerDrawnItem> items;
    for (const auto &offer : FOfferList)
        if (all || offer->IsVyber())
            items.push_back({offer->Text(), offer->RecD()});
    FListBox->SetItems(std::move(items));
    FListBox->SetItemIndex(-1);
    FListBox->verticalScrollBar()->setValue(0);
}

void TOfferEdit::TakeOffer() {
    if (FEdit == nullptr || FListBox == nullptr)
        return;
    const int index = FListBox->ItemIndex();
    if (index >= 0 && index < FListBox->Count()) {
        const QString text = FListBox->ItemText(index);
        if (!text.isEmpty())
            TTypingLimit::SetText(FEdit, text);
    }
    HideOffer();
    FEdit->setFocus(Qt::OtherFocusReason);
}

bool TOfferEdit::eventFilter(QObject *AWatched, QEvent *AEvent) {
    if (FEdit != nullptr && AWatched == FEdit)
        return EditEvent(AEvent);
    if (FListBox != nullptr && (AWatched == FListBox || AWatched == FListBox->viewport()))
        return ListBoxEvent(AEvent);
    return false;
}

bool TOfferEdit::EscapeKey(QObject *AWatched, QEvent *AEvent) {
    const auto *key = static_cast<QKeyEvent *>(AEvent);
    if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier || !IsOfferShown())
        return false;
    if (AWatched != FEdit && AWatched != FListBox && AWatched != FListBox->viewport())
        return false;
    HideOffer();
    FEdit->setFocus(Qt::OtherFocusReason);
    return true;
}

bool TOfferEdit::EditEvent(QEvent *AEvent) {
    switch (AEvent->type()) {
    case QEvent::FocusIn:
        FIsActive = true;
        break;
    case QEvent::FocusOut:
        FIsActive = false;
        break;
    case QEvent::MouseButtonPress:
        HideOffer();
        break;
    case QEvent::Move:
    case QEvent::Resize:
        PlaceListBox();
        break;
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(AEvent);
        if (key->key() == Qt::Key_Down && key->modifiers() == Qt::NoModifier && IsOfferShown()) {
            FListBox->setFocus(Qt::OtherFocusReason);
            if (FListBox->ItemIndex() < 0)
                FListBox->SetItemIndex(0);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return false;
}

bool TOfferEdit::ListBoxEvent(QEvent *AEvent) {
    switch (AEvent->type()) {
    case QEvent::MouseButtonDblClick: {
        const auto *mouse = static_cast<QMouseEvent *>(AEvent);
        if (mouse->button() != Qt::LeftButton)
            break;
        const int index = FListBox->ItemAt(mouse->position().toPoint());
        if (FListBox->IsItemEnabled(index))
            FListBox->SetItemIndex(index);
        TakeOffer();
        return true;
    }
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(AEvent);
        const bool plain =
            key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier;
        if (plain && (key->key() == Qt::Key_Space || key->key() == Qt::Key_Return ||
                      key->key() == Qt::Key_Enter)) {
            TakeOffer();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return false;
}
