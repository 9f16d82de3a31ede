#include "core/Messages.h"

#include "core/Exceptions.h"
#include "core/Notifier.h"

#include <QtGlobal>

namespace {

QString FormatArgument(QChar AConversion, const QVariant &AArg) {
    switch (AConversion.unicode()) {
    case 's':
        return AArg.toString();
    case 'd':
        return QString::number(AArg.toLongLong());
    case 'u':
        return QString::number(AArg.toULongLong());
    case 'x':
        return QString::number(AArg.toULongLong(), 16);
    case 'X':
        return QString::number(AArg.toULongLong(), 16).toUpper();
    }
    Assert(false, QStringLiteral("Unknown format directive %") + AConversion);
    return QString();
}

void Show(TMessageKind AKind, const QString &AText) {
    ProcessPendingMessages();
    if (TNotifier *notifier = InstalledNotifier())
        notifier->ShowMessage(AKind, AText);
    else
        qWarning("%s: %s", AKind == TMessageKind::Error ? "Error" : "Information",
                 qUtf8Printable(AText));
    ProcessPendingMessages();
}

} // namespace

QString GetResString(const TResString *ARes) {
    if (ARes == nullptr || ARes->Text == nullptr)
        return QString();
    return QString::fromUtf8(ARes->Text);
}

QString GetResStringFmt(const TResString *ARes, const QVariantList &AArgs) {
    if (ARes == nullptr || ARes->Text == nullptr)
        return QString();
    return FormatText(GetResString(ARes), AArgs);
}

QString FormatText(const QString &AFormat, const QVariantList &AArgs) {
    QString result;
    result.reserve(AFormat.size());
    qsizetype next = 0;
    for (qsizetype i = 0; i < AFormat.size(); ++i) {
        const QChar c = AFormat.at(i);
        if (c != u'%') {
            result += c;
            continue;
        }
        Assert(i + 1 < AFormat.size(), QStringLiteral("Format ends with %: ") + AFormat);
        const QChar conversion = AFormat.at(++i);
        if (conversion == u'%') {
            result += conversion;
            continue;
        }
        Assert(next < AArgs.size(), QStringLiteral("Too few arguments for format: ") + AFormat);
        result += FormatArgument(conversion, AArgs.at(next++));
    }
    return result;
}

void ShowError(const QString &AText) {
    Show(TMessageKind::Error, AText);
}

void ShowInformation(const QString &AText) {
    Show(TMessageKind::Information, AText);
}

void ShowErrorRes(const TResString *ARes) {
    ShowError(GetResString(ARes));
}

void ShowErrorResFmt(const TResString *ARes, const QVariantList &AArgs) {
    ShowError(GetResStringFmt(ARes, AArgs));
}
