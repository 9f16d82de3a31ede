/*
 * Keeps an editor's unsaved values as a JSON draft in a per-user file, and shows a notice when
 * such a draft is put back over freshly loaded values. setRecord builds the key under which
 * DraftStore holds the draft; until then store yields nothing, so keep, discard and restore touch
 * no file. restore records the loaded values that isChanged later compares against, and removes a
 * draft equal to them. keep, discard, confirmLeave and keepChanges then write or remove the draft
 * as the user saves, throws changes away or leaves.
 */
#include "screens/EditorDraft.h"

#include "core/DraftStore.h"
#include "core/Messages.h"
#include "core/Notifier.h"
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

DraftNoticeLabel::DraftNoticeLabel(QWidget *parent) : QLabel(parent) {
    setObjectName(QStringLiteral("DraftNoticeLabel"));
    setPointSize(this, NoticePointSize);
    setTextColor(this, NoticeColor);
    hide();
}

// On two lines when one is too short for the date and time, shortened when two are too.
void DraftNoticeLabel::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    constexpr int Flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
    // Fitting is judged by the word-wrapped height against the label's height; the fallback drops
    // wrapping so that elidedText cuts a single line at the label's width.
    if (fontMetrics().boundingRect(rect(), Flags, text()).height() <= height())
        painter.drawText(rect(), Flags, text());
    else
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter,
                         fontMetrics().elidedText(text(), Qt::ElideRight, width()));
}

EditorDraft::EditorDraft(QWidget *parent) : m_notice(new DraftNoticeLabel(parent)) {}

EditorDraft::~EditorDraft() = default;

void EditorDraft::setRecord(const QString &kind, const QStringList &keys) {
    // For example, kind "entry" with keys {"12", "3"} gives "entry/12/3"; an empty kind with no
    // keys leaves the key empty, which store treats as no record.
    m_key = (QStringList{kind} + keys).join(u'/');
}

// One file per user and access point; its name tells nothing about either.
QString EditorDraft::fileName(const QString &folder) {
    // The activation key and the user key, joined by a newline, are hashed with SHA-256 and the
    // first 20 hex digits name the file; files of differently named executables in one folder stay
    // apart.
    const QByteArray owner =
        g_settings->activationKey().toUtf8() + '\n' + QByteArray::number(g_userAccess->userKey());
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(owner, QCryptographicHash::Sha256).toHex().left(20));
    return QStringLiteral("%1/%2-drafts-%3.json")
        .arg(folder, QFileInfo(g_settings->exeFileName()).completeBaseName(), hash);
}

std::optional<DraftStore> EditorDraft::store() const {
    // No file without a record key or a logged-in user (user key 0); every caller then does
    // nothing.
    if (m_key.isEmpty() || g_userAccess->userKey() == 0)
        return std::nullopt;
    return DraftStore(fileName(g_settings->dirConfiguration()));
}

std::optional<QJsonObject> EditorDraft::restore(const QJsonObject &loaded) {
    m_notice->hide();
    m_loaded = loaded;
    const std::optional<DraftStore> drafts = store();
    if (!drafts)
        return std::nullopt;
    const std::optional<Draft> draft = drafts->find(m_key);
    if (!draft)
        return std::nullopt;
    // A draft equal to the loaded values adds nothing; it is removed so it is not offered again.
    if (draft->values == loaded) {
        drafts->remove(m_key);
        return std::nullopt;
    }
    // The save time is shown with H:mm, so the hour has no leading zero (for example 9:05).
    m_notice->setText(
        resStringFmt(&textDraftRestored, {shortDateStr(draft->saved.date()) + u' ' +
                                          draft->saved.time().toString(QStringLiteral("H:mm"))}));
    m_notice->show();
    return draft->values;
}

void EditorDraft::keep(const QJsonObject &values) const {
    if (const std::optional<DraftStore> drafts = store())
        drafts->keep(m_key, values);
}

void EditorDraft::discard() {
    // With no loaded values, isChanged is false until the next restore, so neither confirmLeave
    // nor keepChanges asks or keeps anything.
    m_loaded.reset();
    if (const std::optional<DraftStore> drafts = store())
        drafts->remove(m_key);
}

bool EditorDraft::isChanged(const QJsonObject &values) const {
    // Before any restore nothing counts as changed.
    return m_loaded && values != *m_loaded;
}

bool EditorDraft::confirmLeave(const QJsonObject &values) {
    if (!isChanged(values))
        return true;
    // A false answer (keep editing) leaves the editor open and the draft untouched.
    if (!askQuestion(uiText(&textDiscardQuestion), uiText(&textDiscardAnswer),
                     uiText(&textKeepEditingAnswer)))
        return false;
    discard();
    return true;
}

void EditorDraft::keepChanges(const QJsonObject &values) const {
    // Only changed values are written, so leaving an untouched editor creates no draft.
    if (isChanged(values))
        keep(values);
}
