#pragma once

#include <QJsonObject>
#include <QLabel>
#include <QString>
#include <QStringList>

#include <optional>

class DraftStore;

// The notice's text, on one line or two as the width allows, else shortened with an ellipsis.
class DraftNoticeLabel : public QLabel {
    Q_OBJECT

public:
    explicit DraftNoticeLabel(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The draft of one editor's values, so that nothing typed is lost when a save fails and the
// program goes back to the login screen (or is closed): the values are kept before every save
// in the logged-in user's drafts file, and a successful save or Storno removes them. When the
// same user opens the same record in the same kind of editor again, the editor loads the
// server's values as always and then puts the draft over them, with the notice shown. A draft
// is never sent by itself: the teacher sees it and presses OK.
class EditorDraft {
public:
    // The notice becomes a child of parent, hidden until a draft is restored; the screen
    // places it.
    explicit EditorDraft(QWidget *parent);
    ~EditorDraft();
    EditorDraft(const EditorDraft &) = delete;
    EditorDraft &operator=(const EditorDraft &) = delete;

    DraftNoticeLabel *notice() const { return m_notice; }

    // Names the record the editor has loaded: the kind of editor and the record's keys. Until
    // then the draft neither keeps nor restores anything, so a failed load touches no draft.
    void setRecord(const QString &kind, const QStringList &keys);
    // The record's draft when it differs from the loaded values loaded, with the notice
    // shown; a draft equal to them is the server's already and goes. From now on values other
    // than loaded are changes.
    std::optional<QJsonObject> restore(const QJsonObject &loaded);
    // Before a save: values are the record's draft from now on.
    void keep(const QJsonObject &values) const;
    // After a successful save, or Storno: the draft goes, and nothing counts as changed.
    void discard();

    // True when values differ from the loaded ones and were neither saved nor thrown away.
    bool isChanged(const QJsonObject &values) const;
    // Back from the editor: with changes, asks whether to throw them away. True when the editor
    // may go: nothing changed, or the teacher threw the changes away (and the draft with them).
    bool confirmLeave(const QJsonObject &values);
    // The editor goes without a question (window closed, logout, back to the login): changes
    // stay as the draft, to be restored next time.
    void keepChanges(const QJsonObject &values) const;

    // The drafts file of the logged-in user at the access point in folder.
    static QString fileName(const QString &folder);

private:
    std::optional<DraftStore> store() const;

    DraftNoticeLabel *m_notice;
    QString m_key;
    std::optional<QJsonObject> m_loaded;
};
