#include "transport/MessageFraming.h"

void THeaderFields::SetValue(const QString &AName, const QString &AValue) {
    const QString key = AName.toCaseFolded();
    if (AValue.isEmpty())
        FFields.remove(key);
    else
        FFields.insert(key, AValue);
}

QString THeaderFields::Value(const QString &AName) const {
    return FFields.value(AName.toCaseFolded());
}

THeaderFields TBrindle::ParseHeaderLines(const QStringList &ALines) {
    THeaderFields fields;
    for (qsizetype i = 1; i < ALines.size(); ++i) {
        const QString &line = ALines.at(i);
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon < 0) {
            fields.SetValue(line, QString());
            continue;
        }
        const qsizetype next = line.indexOf(QLatin1Char(':'), colon + 1);
        fields.SetValue(line.left(colon), line.mid(colon + 1, next < 0 ? -1 : next - colon - 1));
    }
    return fields;
}
