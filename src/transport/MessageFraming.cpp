/*
 * Stores header fields in a hash keyed by case-folded name and parses header lines into them;
 * setValue and value both fold the name, so "Content-Size" and "content-size" reach the same
 * entry.
 */
#include "transport/MessageFraming.h"

void HeaderFields::setValue(const QString &name, const QString &value) {
    const QString key = name.toCaseFolded();
    if (value.isEmpty())
        m_fields.remove(key);
    else
        m_fields.insert(key, value);
}

QString HeaderFields::value(const QString &name) const {
    return m_fields.value(name.toCaseFolded());
}

HeaderFields MessageFraming::parseHeaderLines(const QStringList &lines) {
    HeaderFields fields;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        // A line without a colon passes an empty value, which removes any earlier field of that
        // name.
        if (colon < 0) {
            fields.setValue(line, QString());
            continue;
        }
        const qsizetype next = line.indexOf(QLatin1Char(':'), colon + 1);
        fields.setValue(line.left(colon), line.mid(colon + 1, next < 0 ? -1 : next - colon - 1));
    }
    return fields;
}
