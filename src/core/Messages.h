#pragma once

#include "core/UiText.h"

#include <QString>
#include <QVariantList>

// The text of a resource string; empty when none is given.
QString GetResString(const TResString *ARes);

// The resource string formatted with AArgs; empty when none is given. The format knows
// %s, %d, %u, %x (upper-case %X too) and %%; each directive takes the next argument.
// A directive without an argument, or an unknown one, is a programming error.
QString GetResStringFmt(const TResString *ARes, const QVariantList &AArgs);

// The same formatting for a text that is not a resource string.
QString FormatText(const QString &AFormat, const QVariantList &AArgs);

// Modal boxes through the installed notifier (core/MNotifier.h). Pending window messages
// run before and after the box.
void ShowError(const QString &AText);
void ShowInformation(const QString &AText);
void ShowErrorRes(const TResString *ARes);
void ShowErrorResFmt(const TResString *ARes, const QVariantList &AArgs);
