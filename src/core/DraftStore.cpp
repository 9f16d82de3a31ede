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

std::optional<Draft> readDraft(const QJsonValue &value) {
    const QJsonObject draft = value.toObject();
    const QDateTime saved =
        QDateTime::fromString(draft.value(SavedName).toString(), Qt::ISODateWithMs);
    if (!saved.isValid() || !draft.value(ValuesName).isObject())
        return std::nullopt;
    return Draft{draft.value(ValuesName).toObject(), saved};
}

} // namespace

DraftStore::DraftStore(const QString &fileName) : m_fileName(fileName) {}

std::optional<Draft> DraftStore::find(const QString &key) const {
    const QJsonObject drafts = load();
    if (!drafts.contains(key))
        return std::nullopt;
    return readDraft(drafts.value(key));
}

void DraftStore::keep(const QString &key, const QJsonObject &values) const {
    QJsonObject drafts = load();
    drafts.insert(key, QJsonObject{{SavedName, Clock::now().toString(Qt::ISODateWithMs)},
                                   {ValuesName, values}});
    save(drafts);
}

void DraftStore::remove(const QString &key) const {
    QJsonObject drafts = load();
    drafts.remove(key);
    save(drafts);
}

QJsonObject DraftStore::load() const {
    QFile file(m_fileName);
    if (!file.exists())
        return QJsonObject();
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("Drafts not read from %s: %s", qUtf8Printable(m_fileName),
                 qUtf8Printable(file.errorString()));
        return QJsonObject();
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    file.close();
    const QJsonObject root = document.object();
    if (error.error != QJsonParseError::NoError || !document.isObject() ||
        root.value(FormatName).toInt() != FileFormat || !root.value(DraftsName).isObject()) {
        setAside();
        return QJsonObject();
    }
    // Old drafts and entries that make no sense are left out; the next write drops them.
    const QDateTime oldest = Clock::now().addDays(-DraftLifeDays);
    QJsonObject drafts = root.value(DraftsName).toObject();
    for (auto it = drafts.begin(); it != drafts.end();) {
        const std::optional<Draft> draft = readDraft(it.value());
        it = !draft || draft->saved < oldest ? drafts.erase(it) : std::next(it);
    }
    return drafts;
}

// Written whole to a temporary file that then replaces the old one, so that a crash or a full
// disk leaves the drafts as they were.
void DraftStore::save(const QJsonObject &drafts) const {
    if (drafts.isEmpty()) {
        if (QFile::exists(m_fileName) && !QFile::remove(m_fileName))
            qWarning("Drafts file %s not removed", qUtf8Printable(m_fileName));
        return;
    }
    QDir().mkpath(QFileInfo(m_fileName).absolutePath());
    const QByteArray data =
        QJsonDocument(QJsonObject{{FormatName, FileFormat}, {DraftsName, drafts}}).toJson();
    QSaveFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(OwnerOnly) ||
        file.write(data) != data.size() || !file.commit()) {
        qWarning("Drafts not written to %s: %s", qUtf8Printable(m_fileName),
                 qUtf8Printable(file.errorString()));
        file.cancelWriting();
    }
}

// Kept under a name of its own for whoever wants to look into it; the user hears of it once,
// since the file is no longer where the drafts are looked for.
void DraftStore::setAside() const {
    const QString stem = m_fileName + QStringLiteral(".damaged-") +
                         Clock::now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = stem;
    for (int i = 2; QFileInfo::exists(aside); ++i)
        aside = stem + QStringLiteral("-%1").arg(i);
    if (!QFile::rename(m_fileName, aside)) {
        QFile::remove(m_fileName);
        aside.clear();
    }
    showErrorResFmt(&textDraftFileDamaged, {QDir::toNativeSeparators(aside)});
}
