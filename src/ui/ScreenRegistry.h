#pragma once

#include <QStringList>

#include <functional>
#include <map>

class QWidget;
class TActivityRec;
class TBaseFrame;

// Which screen each navigation message opens. The main window knows screens only through
// TBaseFrame: the screens register a factory per message number and the program entry hands
// the filled registry to the main window. A number without a factory has no screen yet.
class TScreenRegistry {
public:
    using TFrameFactory = std::function<TBaseFrame *(QWidget *AOwner)>;
    // The order text and the identification text of the grade column that a grading context
    // carries; an empty list when it carries none.
    using TContextText = std::function<QStringList(const TActivityRec *AContext)>;

    // Replaces the factory of AMsg.
    void Register(unsigned AMsg, TFrameFactory AFactory);
    bool Contains(unsigned AMsg) const;
    // A new screen for AMsg owned by AOwner; null when no screen is registered for it.
    TBaseFrame *Create(unsigned AMsg, QWidget *AOwner) const;

    // The column text of the grade sheet's and grade editor's subtitle.
    void SetColumnText(TContextText AText) { FColumnText = std::move(AText); }
    QStringList ColumnText(const TActivityRec *AContext) const;

private:
    std::map<unsigned, TFrameFactory> FFactories;
    TContextText FColumnText;
};
