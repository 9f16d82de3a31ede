#pragma once

#include "ui/TitleBar.h"

#include <QString>

#include <initializer_list>

class NavigationContext;
struct UiText;

// Pieces of the titles that several screens share. A null context reads as empty texts and
// zero keys.

// format filled with args.
QString titleText(const UiText &format, const QVariantList &args);
// "Školní rok …, … pololetí" of the school year loaded.
QString schoolYearTitle();
// The class's abbreviation, else the classification group's, else nothing.
QString classFirstAbbrev(const NavigationContext *context);
// The classification group's abbreviation, else the class's, else nothing.
QString groupFirstAbbrev(const NavigationContext *context);
// The class book's day subtitle: the whole class or the classification group with the day,
// the group taken first when groupFirst.
QString daySubTitle(const NavigationContext *context, bool groupFirst);
// The title bar of the grade sheet and the grade editor: the class or group with the subject,
// and the column that the grading context carries.
TitleBarContent gradingTitleBar(const NavigationContext *context,
                                std::initializer_list<TitleBarAction> actions);
// The title bar of a lesson's screens: "Třídní kniha" with the group first and its day.
TitleBarContent lessonTitleBar(const NavigationContext *context,
                               std::initializer_list<TitleBarAction> actions);
