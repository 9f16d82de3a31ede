#pragma once

#include <QDate>
#include <QString>

#include <bitset>
#include <initializer_list>

// The actions of the main window, in the order of its action list.
enum class TitleBarAction {
    Back,
    Edit,
    MultiChoice,
    OK,
    Cancel,
    Settings,
    Menu,
    AddColumn,
    Refresh,
    History,
    ActivationKey,
    LogOut,
    About,
    // The day overview's other days: buttons beside the date, and the date's calendar.
    PreviousDay,
    Today,
    NextDay,
    PickDay,
};
inline constexpr int ActionKindCount = 17;

using TitleBarActions = std::bitset<ActionKindCount>;

inline bool hasAction(const TitleBarActions &set, TitleBarAction kind) {
    return set.test(static_cast<std::size_t>(kind));
}

TitleBarActions titleBarActions(std::initializer_list<TitleBarAction> kinds);

// What the title bar shows for a screen: each screen declares it for itself. A default one
// hides the bar.
struct TitleBarContent {
    bool visible = false;
    QString title;
    QString subTitle;
    TitleBarActions actions;

    // A shown bar with title, subTitle and actions.
    static TitleBarContent shown(const QString &title, const QString &subTitle,
                                 std::initializer_list<TitleBarAction> actions = {});
};

// date in the user's short date format as it was when first asked (the program keeps the
// regional format it started with); empty for no date.
QString shortDateText(const QDate &date);

// True for a day other than today (by the settings' clock).
bool isOtherDay(const QDate &date);
// date as the title bar shows a day: the short date, with the Czech weekday before it when
// the day is not today, so that a teacher sees at once that another day is open.
QString dayText(const QDate &date);
