#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

// A draft: the values an editor held when it last tried to save, and when that was.
struct TDraft {
    QJsonObject Values;
    QDateTime Saved;
};

// The drafts of one user, in one file: a JSON object of drafts, each under the key of the
// record it edits. Every operation reads the file anew and writes it whole through a
// temporary file, readable by its owner only. Drafts older than DraftLifeDays (by the
// program's clock) are dropped. A file that cannot be read as drafts is set aside next to
// itself and reported once; the store then starts empty. Nothing here fails the caller: a
// draft that cannot be written is only logged.
class TDraftStore {
public:
    static constexpr int DraftLifeDays = 14;

    explicit TDraftStore(const QString &AFileName);

    // The draft kept under AKey, when there is one.
    std::optional<TDraft> Find(const QString &AKey) const;
    // Keeps AValues under AKey, stamped with the program's clock.
    void Keep(const QString &AKey, const QJsonObject &AValues) const;
    // Forgets the draft under AKey; the file goes when it holds no draft any more.
    void Remove(const QString &AKey) const;

    const QString &FileName() const { return FFileName; }

private:
    // The live drafts of the file; sets a damaged file aside.
    QJsonObject Load() const;
    void Save(const QJsonObject &ADrafts) const;
    void SetAside() const;

    QString FFileName;
};
