#pragma once

#include <QList>

#include <optional>

// Grades given with the grade sheet's picker that the server has not confirmed yet, kept in
// the logged-in user's drafts file by column and pupil, so that a save lost to a failure is
// offered again when the column's sheet opens. Nothing here sends anything.
class QuickGradeDrafts {
public:
    struct Entry {
        int pupilKey = 0;
        int gradeKey = 0;
    };

    explicit QuickGradeDrafts(int columnKey) : m_columnKey(columnKey) {}

    // Before the save: the pupil's grade is a draft until removed.
    void keep(int pupilKey, int gradeKey) const;
    // After the server confirmed it, or when the teacher drops it.
    void remove(int pupilKey) const;
    // The drafts of the column for the pupils pupilKeys, in their order.
    QList<Entry> find(const QList<int> &pupilKeys) const;

private:
    QString key(int pupilKey) const;

    int m_columnKey;
};
