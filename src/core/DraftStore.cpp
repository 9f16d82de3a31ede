#include "core/DraftStore.h"

#include "core/Clock.h"
#include "core/DraftStoreTexts.h"
#include "core/Messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <QtDebug>

namespace {

constexpr int FileFormat = 1;
const QString FormatName = QStringLiteral("format");
const QString DraftsName = QStringLiteral("drafts");
const QString SavedName = QStringLiteral("saved");
const QString ValuesName = QStringLiteral("values");
// The drafts hold what a teacher wrote about pupils: nobody else may read them.
const QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

std::optional<TDraft> ReadDraft(const QJsonValue &AValue) {
    const QJsonObject draft = AValue.toObject();
    const QDateTime saved =
        QDateTime::fromString(draft.value(SavedName).toString(), Qt::ISODateWithMs);
    if (!saved.isValid() || !draft.value(ValuesName).isObject())
        return std::nullopt;
    return TDraft{draft.value(ValuesName).toObject(), saved};
}

} // namespace

TDraftStore::TDraftStore(const QString &AFileName) : FFileName(AFileName) {}

std::optional<TDraft> TDraftStore::Find(const QString &AKey) const {
    const QJsonObject drafts = Load();
    if (!drafts.contains(AKey))
        return std::nullopt;
    return ReadDraft(drafts.value(AKey));
}

void TDraftStore::Keep(const QString &AKey, const QJsonObject &AValues) const {
    QJsonObject drafts = Load();
    drafts.insert(AKey, QJsonObject{{SavedName, TClock::Now().toString(Qt::ISODateWithMs)},
                                    {ValuesName, AValues}});
    Save(drafts);
}

void TDraftStore::Remove(const QString &AKey) const {
    QJsonObject drafts = Load();
    drafts.remove(AKey);
    Save(drafts);
}

QJsonObject TDraftStore::Load() const {
    QFile file(FFileName);
    if (!file.exists())
        return QJsonObject();
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("Drafts not read from %s: %s", qUtf8Printable(FFileName),
                 qUtf8Printable(file.errorString()));
        return QJsonObject();
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    file.close();
    const QJsonObject root = document.object();
    if (error.error != QJsonParseError::NoError || !document.isObject() ||
        root.value(FormatName).toInt() != FileFormat || !root.value(DraftsName).isObject()) {
        SetAside();
        return QJsonObject();
    }
    // Old drafts and entries that make no sense are left out; the next write drops them.
    const QDateTime oldest = TClock::Now().addDays(-DraftLifeDays);
    QJsonObject drafts = root.value(DraftsName).toObject();
    for (auto it = drafts.begin(); it != drafts.end();) {
        const std::optional<TDraft> draft = ReadDraft(it.value());
        it = !draft || draft->Saved < oldest ? drafts.erase(it) : std::next(it);
    }
    return drafts;
}

// Written whole to a temporary file that then replaces the old one, so that a crash or a full
// disk leaves the drafts as they were.
void TDraftStore::Save(const QJsonObject &ADrafts) const {
    if (ADrafts.isEmpty()) {
        if (QFile::exists(FFileName) && !QFile::remove(FFileName))
            qWarning("Drafts file %s not removed", qUtf8Printable(FFileName));
        return;
    }
    QDir().mkpath(QFileInfo(FFileName).absolutePath());
    const QByteArray data =
        QJsonDocument(QJsonObject{{FormatName, FileFormat}, {DraftsName, ADrafts}}).toJson();
    QSaveFile file(FFileName);
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(OwnerOnly) ||
        file.write(data) != data.size() || !file.commit()) {
        qWarning("Drafts not written to %s: %s", qUtf8Printable(FFileName),
                 qUtf8Printable(file.errorString()));
        file.cancelWriting();
    }
}

// Kept under a name of its own for whoever wants to look into it; the user hears of it once,
// since the file is no longer where the drafts are looked for.
void TDraftStore::SetAside() const {
    const QString stem = FFileName + QStringLiteral(".damaged-") +
                         TClock::Now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = stem;
    for (int i = 2; QFileInfo::exists(aside); ++i)
        aside = stem + QStringLiteral("-%1").arg(i);
    if (!QFile::rename(FFileName, aside)) {
        QFile::remove(FFileName);
        aside.clear();
    }
    ShowErrorResFmt(&rsDraftFileDamaged, {QDir::toNativeSeparators(aside)});
}
