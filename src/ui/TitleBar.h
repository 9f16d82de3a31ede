#pragma once

#include <QDate>
#include <QString>

#include <bitset>

class TActivityRec;
class TBaseFrame;
class TScreenRegistry;

// The actions of the main window, in the order of its action list.
enum class TActionKind {
    Back,
    Edit,
    MultiChoise,
    OK,
    Cancel,
    Settings,
    Menu,
    AddColumn,
    Refresh,
    History,
    AktivacniKlic,
    Odhlasit,
    OAplikaci,
};
inline constexpr int ActionKindCount = 13;

using TActionSet = std::bitset<ActionKindCount>;

inline bool HasAction(const TActionSet &ASet, TActionKind AKind) {
    return ASet.test(static_cast<std::size_t>(AKind));
}

// What the title bar shows for one screen type.
struct TTitleBarContent {
    bool Visible = false;
    QString Title;
    QString SubTitle;
    TActionSet Actions;
};

// Title, subtitle, enabled actions and visibility for AScreenType, from the current navigation
// context (null: every field reads empty or 0), the active screen (its lesson record pages;
// may be null), the grading column text of ARegistry, and the school, user and settings
// objects where they exist.
TTitleBarContent GetTitleBarContent(int AScreenType, const TActivityRec *AContext,
                                    const TBaseFrame *AFrame, const TScreenRegistry &ARegistry);

// ADate in the user's short date format as it was when first asked (the program keeps the
// regional format it started with); empty for no date.
QString ShortDateText(const QDate &ADate);

// True for a day other than today (by the settings' clock).
bool IsOtherDay(const QDate &ADate);
// ADate as the title bar shows a day: the short date, with the Czech weekday before it when
// the day is not today, so that a teacher sees at once that another day is open.
QString DayText(const QDate &ADate);
