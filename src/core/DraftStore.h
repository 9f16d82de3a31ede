#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

// A draft: the values an editor held when it last tried to save, and when that was.
struct Draft {
    QJsonObject values;
    QDateTime saved;
};

// The drafts of one user, in one file: a JSON object of drafts, each under the key of the
// record it edits. Every operation reads the file anew and writes it whole through a
// temporary file, readable by its owner only. Drafts older than DraftLifeDays (by the
// program's clock) are dropped. A file that cannot be read as drafts is set aside next to
// itself and reported once; the store then starts empty. Nothing here fails the caller: a
// draft that cannot be written is only logged.
class DraftStore {
public:
    static constexpr int DraftLifeDays = 14;

    explicit DraftStore(const QString &fileName);

    // The draft kept under key, when there is one.
    std::optional<Draft> find(const QString &key) const;
    // Keeps values under key, stamped with the program's clock.
    void keep(const QString &key, const QJsonObject &values) const;
    // Forgets the draft under key; the file goes when it holds no draft any more.
    void remove(const QString &key) const;

    const QString &fileName() const { return m_fileName; }

private:
    // The live drafts of the file; sets a damaged file aside.
    QJsonObject load() const;
    void save(const QJsonObject &drafts) const;
    void setAside() const;

    QString m_fileName;
};
