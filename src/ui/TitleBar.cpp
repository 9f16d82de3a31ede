#include "ui/TitleBar.h"

#include "core/Messages.h"
#include "core/NavigationContext.h"
#include "core/Settings.h"
#include "core/WindowMessages.h"
#include "data/SchoolOptions.h"
#include "data/UserAccess.h"
#include "ui/Screen.h"
#include "ui/ScreenRegistry.h"
#include "ui/UiTexts.h"

#include <QLocale>

#include <initializer_list>

namespace {

// The context's fields as the title bar reads them: empty or 0 without a context.
struct ContextView {
    explicit ContextView(const NavigationContext *context) : context(context) {}

    int classKey() const { return context ? context->classKey() : 0; }
    int gradingGroupKey() const { return context ? context->gradingGroupKey() : 0; }
    QString classAbbrev() const { return context ? context->classAbbrev() : QString(); }
    QString gradingGroupAbbrev() const {
        return context ? context->gradingGroupAbbrev() : QString();
    }
    QString subjectAbbrev() const { return context ? context->subjectAbbrev() : QString(); }
    QString subjectName() const { return context ? context->subjectName() : QString(); }
    QString date() const { return context ? dayText(context->date()) : QString(); }

    QString classFirst() const {
        if (classKey() != 0)
            return classAbbrev();
        return gradingGroupKey() != 0 ? gradingGroupAbbrev() : QString();
    }
    QString groupFirst() const {
        if (gradingGroupKey() != 0)
            return gradingGroupAbbrev();
        return classKey() != 0 ? classAbbrev() : QString();
    }

    const NavigationContext *context;
};

QString fmt(const UiText &format, const QVariantList &args) {
    return resStringFmt(&format, args);
}

TitleBarActions actions(std::initializer_list<TitleBarAction> kinds) {
    TitleBarActions result;
    for (const TitleBarAction kind : kinds)
        result.set(static_cast<std::size_t>(kind));
    return result;
}

QString schoolYearText() {
    return fmt(textTitleSchoolYear,
               {g_schoolOptions->schoolYear(), g_schoolOptions->halfYearStr()});
}

// The class book's day subtitle: whole class or classification group with the day.
QString daySubTitle(const ContextView &context, bool groupFirst) {
    const QString wholeClass = fmt(textTitleWholeClass, {context.date()});
    const QString group =
        fmt(textTitleGradingGroupDate, {context.gradingGroupAbbrev(), context.date()});
    if (groupFirst) {
        if (context.gradingGroupKey() != 0)
            return group;
        return context.classKey() != 0 ? wholeClass : QString();
    }
    if (context.classKey() != 0)
        return wholeClass;
    return context.gradingGroupKey() != 0 ? group : QString();
}

QString columnSubTitle(const ContextView &context, const ScreenRegistry &registry) {
    const QStringList texts = registry.columnText(context.context);
    if (texts.size() < 2)
        return QString();
    return fmt(textTitlePair, {texts.at(0), texts.at(1)});
}

bool isTitleBarVisible(int screenType) {
    const auto inRange = [screenType](unsigned first, unsigned last) {
        return screenType >= static_cast<int>(first) && screenType <= static_cast<int>(last);
    };
    return inRange(WM_ACCESS_POINT, WM_LOGIN) || inRange(WM_DASHBOARD, WM_HISTORY_TEACHER);
}

} // namespace

TitleBarContent titleBarContent(int screenType, const NavigationContext *givenContext,
                                const Screen *screen, const ScreenRegistry &registry) {
    const ContextView context(givenContext);
    const bool isEntry = screen != nullptr && screen->isLessonRecordEntry();
    const bool isAbsence = screen != nullptr && screen->isLessonRecordAbsence();
    const QString caption = uiText(&textAppCaption);

    TitleBarContent result;
    result.visible = isTitleBarVisible(screenType);
    const auto lessonTitle = [&] {
        result.title = fmt(textTitleClassBook, {context.groupFirst()});
        result.subTitle = daySubTitle(context, true);
    };

    switch (screenType) {
    case WM_ACCESS_POINT:
        result.title = caption;
        result.subTitle = uiText(&textTitleAccessPoint);
        break;
    case WM_CONNECTING:
        result.title = caption;
        result.subTitle = uiText(&textTitleConnecting);
        result.actions = actions({TitleBarAction::Settings});
        break;
    case WM_LOGIN:
        result.title = g_schoolOptions->schoolName();
        result.subTitle = schoolYearText();
        result.actions = actions({TitleBarAction::ActivationKey, TitleBarAction::Menu});
        break;
    case WM_DASHBOARD:
        result.title = g_userAccess->fullName();
        result.subTitle = schoolYearText();
        result.actions =
            actions({TitleBarAction::LogOut, TitleBarAction::About, TitleBarAction::Menu});
        break;
    case WM_OVERVIEW_CLASS:
        result.title = fmt(textTitleClassBook, {context.classFirst()});
        result.subTitle = daySubTitle(context, false);
        result.actions = actions({TitleBarAction::Back, TitleBarAction::Refresh});
        break;
    case WM_COLUMNS_CLASS:
    case WM_COLUMNS_GROUP:
        result.title = screenType == WM_COLUMNS_CLASS
                           ? fmt(textTitleGradingClasses, {context.classAbbrev()})
                           : fmt(textTitleGradingGroup, {context.gradingGroupAbbrev()});
        result.subTitle = fmt(textTitleSubject, {context.subjectAbbrev(), context.subjectName()});
        result.actions = actions({TitleBarAction::Back, TitleBarAction::AddColumn});
        break;
    case WM_GRADING_CLASS:
    case WM_GRADE_EDIT_CLASS:
        result.title = fmt(textTitleClass, {context.classAbbrev(), context.subjectAbbrev()});
        result.subTitle = columnSubTitle(context, registry);
        if (screenType == WM_GRADING_CLASS)
            result.actions = actions({TitleBarAction::Back});
        break;
    case WM_GRADING_GROUP:
    case WM_GRADE_EDIT_GROUP:
        result.title = fmt(textTitleGradingGroupSubject,
                           {context.gradingGroupAbbrev(), context.subjectAbbrev()});
        result.subTitle = columnSubTitle(context, registry);
        if (screenType == WM_GRADING_GROUP)
            result.actions = actions({TitleBarAction::Back});
        break;
    case WM_ADD_COLUMN_CLASS:
    case WM_ADD_COLUMN_GROUP:
        result.title = uiText(&textTitleAddColumn);
        result.subTitle =
            fmt(textTitlePair, {screenType == WM_ADD_COLUMN_CLASS ? context.classAbbrev()
                                                                  : context.gradingGroupAbbrev(),
                                context.subjectName()});
        break;
    case WM_RECORD_CLASS:
        lessonTitle();
        result.actions = actions({TitleBarAction::Back, TitleBarAction::Refresh});
        if (isEntry)
            result.actions |= actions({TitleBarAction::History});
        break;
    case WM_RECORD_NOW:
    case WM_RECORD_TEACHER:
        lessonTitle();
        result.actions = actions({TitleBarAction::Back, TitleBarAction::Refresh});
        if (isEntry)
            result.actions |= actions({TitleBarAction::Edit, TitleBarAction::History});
        if (isAbsence)
            result.actions |= actions({TitleBarAction::MultiChoice});
        break;
    case WM_OVERVIEW_TEACHER:
        result.title = uiText(&textTitleClassBookTeachers);
        // Today's date, or the day the teacher moved to.
        result.subTitle = givenContext != nullptr && isOtherDay(givenContext->date())
                              ? dayText(givenContext->date())
                              : shortDateText(g_settings->date());
        result.actions = actions({TitleBarAction::Back, TitleBarAction::Refresh});
        break;
    case WM_ENTRY_CLASS:
    case WM_ENTRY_NOW:
    case WM_ENTRY_TEACHER:
    case WM_PUPIL_ABSENCE_CLASS:
    case WM_PUPIL_ABSENCE_NOW:
    case WM_PUPIL_ABSENCE_TEACHER:
    case WM_ABSENCE_CLASS:
    case WM_ABSENCE_NOW:
    case WM_ABSENCE_TEACHER:
        lessonTitle();
        result.actions = actions({TitleBarAction::OK, TitleBarAction::Cancel});
        break;
    case WM_HISTORY_CLASS:
    case WM_HISTORY_NOW:
    case WM_HISTORY_TEACHER:
        result.title = uiText(&textTitleHistorySubject);
        result.subTitle = fmt(textTitlePair, {context.subjectName(), context.groupFirst()});
        result.actions = actions({TitleBarAction::Back});
        break;
    default:
        break;
    }
    return result;
}

bool isOtherDay(const QDate &date) {
    return date.isValid() && g_settings != nullptr && date != g_settings->date();
}

QString dayText(const QDate &date) {
    if (!isOtherDay(date))
        return shortDateText(date);
    static const QLocale czech(QLocale::Czech, QLocale::CzechRepublic);
    return resStringFmt(&textTitleDay, {czech.dayName(date.dayOfWeek()), shortDateText(date)});
}

QString shortDateText(const QDate &date) {
    static const QString format = QLocale::system().dateFormat(QLocale::ShortFormat);
    if (!date.isValid())
        return QString();
    return QLocale::system().toString(date, format);
}
