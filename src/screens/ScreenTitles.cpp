/*
 * Builds the title-bar texts of the class book and grading screens from the navigation context,
 * choosing the class or the classification group by which key is nonzero. The abbreviation and
 * subtitle helpers fall back to the other unit when the preferred one has key zero, and give an
 * empty string for a null context. lessonTitleBar and gradingTitleBar combine these texts with the
 * actions into a shown TitleBarContent.
 */
#include "screens/ScreenTitles.h"

#include "core/Messages.h"
#include "core/WindowMessages.h"
#include "data/GradeSheetContext.h"
#include "data/NavigationContext.h"
#include "data/SchoolOptions.h"
#include "ui/UiTexts.h"

QString titleText(const UiText &format, const QVariantList &args) {
    return resStringFmt(&format, args);
}

QString schoolYearTitle() {
    return titleText(textTitleSchoolYear,
                     {g_schoolOptions->schoolYear(), g_schoolOptions->halfYearStr()});
}

QString classFirstAbbrev(const NavigationContext *context) {
    if (context == nullptr)
        return QString();
    if (context->classKey() != 0)
        return context->classAbbrev();
    // With class key zero, the group's abbreviation is used; with both keys zero, the result is
    // empty.
    return context->gradingGroupKey() != 0 ? context->gradingGroupAbbrev() : QString();
}

QString groupFirstAbbrev(const NavigationContext *context) {
    if (context == nullptr)
        return QString();
    if (context->gradingGroupKey() != 0)
        return context->gradingGroupAbbrev();
    return context->classKey() != 0 ? context->classAbbrev() : QString();
}

QString daySubTitle(const NavigationContext *context, bool groupFirst) {
    if (context == nullptr)
        return QString();
    // Both texts are built up front, but only one is returned.
    const QString day = dayText(context->date());
    const QString wholeClass = titleText(textTitleWholeClass, {day});
    const QString group =
        titleText(textTitleGradingGroupDate, {context->gradingGroupAbbrev(), day});
    const bool hasClass = context->classKey() != 0;
    const bool hasGroup = context->gradingGroupKey() != 0;
    // The cases are: groupFirst with a group key gives the group text; otherwise a class key gives
    // the whole class; otherwise a group key gives the group; both keys zero give empty. Without
    // groupFirst and with both keys set, the whole class wins.
    if (groupFirst && hasGroup)
        return group;
    if (hasClass)
        return wholeClass;
    return hasGroup ? group : QString();
}

TitleBarContent lessonTitleBar(const NavigationContext *context,
                               std::initializer_list<TitleBarAction> actions) {
    return TitleBarContent::shown(titleText(textTitleClassBook, {groupFirstAbbrev(context)}),
                                  daySubTitle(context, true), actions);
}

TitleBarContent gradingTitleBar(const NavigationContext *context,
                                std::initializer_list<TitleBarAction> actions) {
    // A null context still shows the bar and its actions, with an empty title and subtitle.
    if (context == nullptr)
        return TitleBarContent::shown(QString(), QString(), actions);
    // Only these two class messages choose the class title; every other message, the group ones
    // included, takes the group title.
    const bool ofClass =
        context->message() == WM_GRADING_CLASS || context->message() == WM_GRADE_EDIT_CLASS;
    const QString title =
        ofClass ? titleText(textTitleClass, {context->classAbbrev(), context->subjectAbbrev()})
                : titleText(textTitleGradingGroupSubject,
                            {context->gradingGroupAbbrev(), context->subjectAbbrev()});
    // Only a GradeSheetContext carries a column. Any other context, or a null recSS, leaves the
    // subtitle empty.
    const auto *grading = dynamic_cast<const GradeSheetContext *>(context);
    const QString column = grading != nullptr && grading->recSS() != nullptr
                               ? titleText(textTitlePair, {grading->recSS()->orderStr(),
                                                           grading->recSS()->displayText()})
                               : QString();
    return TitleBarContent::shown(title, column, actions);
}
