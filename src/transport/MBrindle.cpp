/*
 * Keeps header fields as an ordered list of name and value pairs and splits header lines into
 * them. SetValue and Value both find a name through IndexOf, a linear scan that ignores case, so
 * each lookup costs one pass over the list and a field keeps the place of its first setting.
 */
#include "transport/MBrindle.h"

void THeaderFields::SetValue(const QString &AName, const QString &AValue) {
    const qsizetype index = IndexOf(AName);
    // An empty value never enters the list, so Value returns the same empty text for a removed
    // name as for one never set.
    if (AValue.isEmpty()) {
        if (index >= 0)
            FFields.removeAt(index);
    } else if (index >= 0) {
        FFields[index].second = AValue;
    } else {
        FFields.append({AName, AValue});
    }
}

QString THeaderFields::Value(const QString &AName) const {
    const qsizetype index = IndexOf(AName);
    return index >= 0 ? FFields.at(index).second : QString();
}

qsizetype THeaderFields::IndexOf(const QString &AName) const {
    for (qsizetype i = 0; i < FFields.size(); ++i)
        if (FFields.at(i).first.compare(AName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

THeaderFields TBrindle::ParseHeaderLines(const QStringList &ALines) {
    THeaderFields fields;
    for (qsizetype i = 1; i < ALines.size(); ++i) {
        const QString &line = ALines.at(i);
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon < 0) {
            // A line without a colon passes an empty value, which removes any earlier field of
            // that name.
            fields.SetValue(line, QString());
            continue;
        }
        const qsizetype next = line.indexOf(QLatin1Char(':'), colon + 1);
        // Example: "A:b:c" gives name "A" and value "b", and the text after the second colon is
        // dropped; blanks after the colon stay in the value.
        fields.SetValue(line.left(colon), line.mid(colon + 1, next < 0 ? -1 : next - colon - 1));
    }
    return fields;
}
