/*
 * Writes one field value into a method parameter, choosing between the plain setters and the
 * optional ones according to Null and the wire type.
 */
#include "data/RecordTable.h"

void writeValue(MethodParam &param, int value, ParamType, Null null) {
    if (null == Null::ForEmpty)
        setOptionalKey(param, value);
    else
        param.setInt(value);
}

// Null is ignored for bools: false is a value, sent as 0 or false.
void writeValue(MethodParam &param, bool value, ParamType type, Null) {
    if (type == mptInt)
        param.setInt(value ? 1 : 0);
    else
        param.setBool(value);
}

// mptText picks the TEXT setters; any other type goes out as a STRING.
void writeValue(MethodParam &param, const QString &value, ParamType type, Null null) {
    const bool isText = type == mptText;
    if (null == Null::ForEmpty)
        isText ? setOptionalText(param, value) : setOptionalString(param, value);
    else
        isText ? param.setText(value) : param.setString(value);
}

void writeValue(MethodParam &param, const QDate &value, ParamType, Null null) {
    if (null == Null::ForEmpty)
        setOptionalDate(param, value);
    else
        param.setDate(value);
}

// Under ForEmpty an invalid time goes out as null too; under Never every value goes to setTime.
void writeValue(MethodParam &param, const QTime &value, ParamType, Null null) {
    // Midnight is how the screens say "no time".
    if (null == Null::ForEmpty && (!value.isValid() || value == QTime(0, 0)))
        param.setNull();
    else
        param.setTime(value);
}
