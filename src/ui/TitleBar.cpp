/*
 * Builds the title bar's action sets and screen content, and formats a date for the bar. dayText
 * relies on isOtherDay, which compares against the settings' date, and falls back to the bare
 * short date from shortDateText when that check is false.
 */
#include "ui/TitleBar.h"

#include "core/Messages.h"
#include "core/Settings.h"
#include "ui/UiTexts.h"

#include <QLocale>

TitleBarActions titleBarActions(std::initializer_list<TitleBarAction> kinds) {
    TitleBarActions result;
    // Each kind sets the bit at its enum index, so a repeated kind sets one bit and an empty list
    // gives a set with no actions.
    for (const TitleBarAction kind : kinds)
        result.set(static_cast<std::size_t>(kind));
    return result;
}

TitleBarContent TitleBarContent::shown(const QString &title, const QString &subTitle,
                                       std::initializer_list<TitleBarAction> actions) {
    TitleBarContent content;
    content.visible = true;
    content.title = title;
    content.subTitle = subTitle;
    content.actions = titleBarActions(actions);
    return content;
}

bool isOtherDay(const QDate &date) {
    // False for an invalid date or before g_settings exists, so dayText then shows only the short
    // date.
    return date.isValid() && g_settings != nullptr && date != g_settings->date();
}

QString dayText(const QDate &date) {
    if (!isOtherDay(date))
        return shortDateText(date);
    // The weekday name is always Czech, whatever the system locale, while the date part still
    // follows the system's short format.
    static const QLocale czech(QLocale::Czech, QLocale::CzechRepublic);
    return resStringFmt(&textTitleDay, {czech.dayName(date.dayOfWeek()), shortDateText(date)});
}

QString shortDateText(const QDate &date) {
    static const QString format = QLocale::system().dateFormat(QLocale::ShortFormat);
    if (!date.isValid())
        return QString();
    return QLocale::system().toString(date, format);
}
