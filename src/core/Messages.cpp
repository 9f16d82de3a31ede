/*
 * Formats resource strings with a small printf-like set of directives, and shows messages through
 * the installed notifier, or through the log when there is none. formatText walks the format once.
 * It copies plain characters as they are and hands each directive, together with the next
 * argument, to formatArgument.
 */
#include "core/Messages.h"

#include "core/Exceptions.h"
#include "core/Notifier.h"

#include <QtGlobal>

namespace {

QString formatArgument(QChar conversion, const QVariant &arg) {
    switch (conversion.unicode()) {
    case 's':
        return arg.toString();
    case 'd':
        return QString::number(arg.toLongLong());
    case 'u':
        return QString::number(arg.toULongLong());
    case 'x':
        // Hexadecimal output has no prefix and no padding: 255 gives "ff", or "FF" under %X.
        return QString::number(arg.toULongLong(), 16);
    case 'X':
        return QString::number(arg.toULongLong(), 16).toUpper();
    }
    // Reached only for a letter that the switch above does not handle.
    ensure(false, QStringLiteral("Unknown format directive %") + conversion);
    return QString();
}

void show(MessageKind kind, const QString &text) {
    processPendingMessages();
    if (Notifier *notifier = installedNotifier())
        notifier->showMessage(kind, text);
    else
        qWarning("%s: %s", kind == MessageKind::Error ? "Error" : "Information",
                 qUtf8Printable(text));
    processPendingMessages();
}

} // namespace

QString uiText(const UiText *res) {
    if (res == nullptr || res->text == nullptr)
        return QString();
    // Resource texts are held as UTF-8 bytes.
    return QString::fromUtf8(res->text);
}

QString resStringFmt(const UiText *res, const QVariantList &args) {
    if (res == nullptr || res->text == nullptr)
        return QString();
    return formatText(uiText(res), args);
}

QString formatText(const QString &format, const QVariantList &args) {
    QString result;
    result.reserve(format.size());
    qsizetype next = 0;
    // For "%d%% of %s" with {50, "x"}, the loop yields "50% of x".
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c != u'%') {
            result += c;
            continue;
        }
        // A lone % at the end has no directive letter to read.
        ensure(i + 1 < format.size(), QStringLiteral("Format ends with %: ") + format);
        const QChar conversion = format.at(++i);
        if (conversion == u'%') {
            result += conversion;
            continue;
        }
        // Unused extra arguments are ignored; only a missing argument is an error.
        ensure(next < args.size(), QStringLiteral("Too few arguments for format: ") + format);
        result += formatArgument(conversion, args.at(next++));
    }
    return result;
}

void showError(const QString &text) {
    show(MessageKind::Error, text);
}

void showInformation(const QString &text) {
    show(MessageKind::Information, text);
}

void showError(const UiText *res) {
    showError(uiText(res));
}

void showErrorResFmt(const UiText *res, const QVariantList &args) {
    showError(resStringFmt(res, args));
}
