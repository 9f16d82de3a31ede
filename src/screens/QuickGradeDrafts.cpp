/*
 * Keeps one draft per pupil of one column under the key "rychla/<column>/<pupil>" in the logged-in
 * user's drafts file, storing the grade key as its only value. Every call reopens the store
 * through userStore. With no login, keep and remove do nothing and find returns no entries.
 */
#include "screens/QuickGradeDrafts.h"

#include "core/DraftStore.h"
#include "core/Settings.h"
#include "data/UserAccess.h"
#include "screens/EditorDraft.h"

namespace {

const QString GradeValue = QStringLiteral("znamka");

// The drafts file the editors use, or none before a login.
std::optional<DraftStore> userStore() {
    // A user key of zero counts as no login.
    if (g_userAccess == nullptr || g_userAccess->userKey() == 0)
        return std::nullopt;
    return DraftStore(EditorDraft::fileName(g_settings->dirConfiguration()));
}

} // namespace

QString QuickGradeDrafts::key(int pupilKey) const {
    return QStringLiteral("rychla/%1/%2").arg(m_columnKey).arg(pupilKey);
}

void QuickGradeDrafts::keep(int pupilKey, int gradeKey) const {
    if (const std::optional<DraftStore> store = userStore())
        store->keep(key(pupilKey), {{GradeValue, gradeKey}});
}

void QuickGradeDrafts::remove(int pupilKey) const {
    if (const std::optional<DraftStore> store = userStore())
        store->remove(key(pupilKey));
}

QList<QuickGradeDrafts::Entry> QuickGradeDrafts::find(const QList<int> &pupilKeys) const {
    QList<Entry> entries;
    const std::optional<DraftStore> store = userStore();
    if (!store)
        return entries;
    for (const int pupilKey : pupilKeys)
        if (const std::optional<Draft> draft = store->find(key(pupilKey)))
            entries.append({pupilKey, draft->values.value(GradeValue).toInt()});
    return entries;
}
