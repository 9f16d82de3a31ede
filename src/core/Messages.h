#pragma once

#include "core/UiText.h"

#include <QString>
#include <QVariantList>

// The text of a resource string; empty when none is given.
QString uiText(const UiText *res);

// The resource string formatted with args; empty when none is given. The format knows
// %s, %d, %u, %x (upper-case %X too) and %%; each directive takes the next argument.
// A directive without an argument, or an unknown one, is a programming error.
QString resStringFmt(const UiText *res, const QVariantList &args);

// The same formatting for a text that is not a resource string.
QString formatText(const QString &format, const QVariantList &args);

// Modal boxes through the installed notifier (core/Notifier.h). Pending window messages
// run before and after the box.
void showError(const QString &text);
void showInformation(const QString &text);
void showError(const UiText *res);
void showErrorResFmt(const UiText *res, const QVariantList &args);
