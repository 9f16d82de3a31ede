#pragma once

#include <QJsonObject>
#include <QLabel>
#include <QString>
#include <QStringList>

#include <optional>

class TDraftStore;

// The notice's text, on one line or two as the width allows, else shortened with an ellipsis.
class TDraftNoticeLabel : public QLabel {
    Q_OBJECT

public:
    explicit TDraftNoticeLabel(QWidget *AParent);

protected:
    void paintEvent(QPaintEvent *AEvent) override;
};

// The draft of one editor's values, so that nothing typed is lost when a save fails and the
// program goes back to the login screen (or is closed): the values are kept before every save
// in the logged-in user's drafts file, and a successful save or Storno removes them. When the
// same user opens the same record in the same kind of editor again, the editor loads the
// server's values as always and then puts the draft over them, with the notice shown. A draft
// is never sent by itself: the teacher sees it and presses OK.
class TEditorDraft {
public:
    // The notice becomes a child of AParent, hidden until a draft is restored; the screen
    // places it.
    explicit TEditorDraft(QWidget *AParent);
    ~TEditorDraft();
    TEditorDraft(const TEditorDraft &) = delete;
    TEditorDraft &operator=(const TEditorDraft &) = delete;

    TDraftNoticeLabel *Notice() const { return FNotice; }

    // Names the record the editor has loaded: the kind of editor and the record's keys. Until
    // then the draft neither keeps nor restores anything, so a failed load touches no draft.
    void SetRecord(const QString &AKind, const QStringList &AKeys);
    // The record's draft when it differs from the loaded values ALoaded, with the notice
    // shown; a draft equal to them is the server's already and goes.
    std::optional<QJsonObject> Restore(const QJsonObject &ALoaded);
    // Before a save: AValues are the record's draft from now on.
    void Keep(const QJsonObject &AValues) const;
    // After a successful save, or Storno.
    void Discard() const;

    // The drafts file of the logged-in user at the access point in AFolder.
    static QString FileName(const QString &AFolder);

private:
    std::optional<TDraftStore> Store() const;

    TDraftNoticeLabel *FNotice;
    QString FKey;
};
