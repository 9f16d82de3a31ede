#include "screens/EditorDraft.h"

#include "core/DraftStore.h"
#include "core/Messages.h"
#include "core/Settings.h"
#include "data/RecordFormatting.h"
#include "data/UserAccess.h"
#include "screens/EditorDraftTexts.h"
#include "screens/ScreenControls.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QPainter>

namespace {

constexpr int NoticePointSize = 10;
// Dark orange: it stands out on the screen's background without looking like an error.
constexpr unsigned NoticeColor = 0xA04000;

} // namespace

TDraftNoticeLabel::TDraftNoticeLabel(QWidget *AParent) : QLabel(AParent) {
    setObjectName(QStringLiteral("DraftNoticeLabel"));
    SetPointSize(this, NoticePointSize);
    SetTextColor(this, NoticeColor);
    hide();
}

// On two lines when one is too short for the date and time, shortened when two are too.
void TDraftNoticeLabel::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    constexpr int Flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
    if (fontMetrics().boundingRect(rect(), Flags, text()).height() <= height())
        painter.drawText(rect(), Flags, text());
    else
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter,
                         fontMetrics().elidedText(text(), Qt::ElideRight, width()));
}

TEditorDraft::TEditorDraft(QWidget *AParent) : FNotice(new TDraftNoticeLabel(AParent)) {}

TEditorDraft::~TEditorDraft() = default;

void TEditorDraft::SetRecord(const QString &AKind, const QStringList &AKeys) {
    FKey = (QStringList{AKind} + AKeys).join(u'/');
}

// One file per user and access point; its name tells nothing about either.
QString TEditorDraft::FileName(const QString &AFolder) {
    const QByteArray owner =
        Settings->ActivationKey().toUtf8() + '\n' + QByteArray::number(UserAccess->PKUzivatel());
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(owner, QCryptographicHash::Sha256).toHex().left(20));
    return QStringLiteral("%1/%2-drafts-%3.json")
        .arg(AFolder, QFileInfo(Settings->ExeFileName()).completeBaseName(), hash);
}

std::optional<TDraftStore> TEditorDraft::Store() const {
    if (FKey.isEmpty() || UserAccess->PKUzivatel() == 0)
        return std::nullopt;
    return TDraftStore(FileName(Settings->DirConfiguration()));
}

std::optional<QJsonObject> TEditorDraft::Restore(const QJsonObject &ALoaded) {
    FNotice->hide();
    const std::optional<TDraftStore> store = Store();
    if (!store)
        return std::nullopt;
    const std::optional<TDraft> draft = store->Find(FKey);
    if (!draft)
        return std::nullopt;
    if (draft->Values == ALoaded) {
        store->Remove(FKey);
        return std::nullopt;
    }
    FNotice->setText(
        GetResStringFmt(&rsDraftRestored, {ShortDateStr(draft->Saved.date()) + u' ' +
                                           draft->Saved.time().toString(QStringLiteral("H:mm"))}));
    FNotice->show();
    return draft->Values;
}

void TEditorDraft::Keep(const QJsonObject &AValues) const {
    if (const std::optional<TDraftStore> store = Store())
        store->Keep(FKey, AValues);
}

void TEditorDraft::Discard() const {
    if (const std::optional<TDraftStore> store = Store())
        store->Remove(FKey);
}
