#include "data/MDataRec.h"

#include "protocol/MRequest.h"
#include "protocol/MResponse.h"

QString TDataRec::GetMethodName() const {
    return QString();
}

bool TDataRec::InitData() {
    return true;
}

bool TDataRec::DataToRequest(TRequest *) {
    return true;
}

bool TDataRec::ResponseToData(TResponse *) {
    return true;
}

void SetOptionalKey(TMethodParam &AParam, int AKey) {
    if (AKey == 0)
        AParam.SetNull();
    else
        AParam.SetInt(AKey);
}

void SetOptionalString(TMethodParam &AParam, const QString &AValue) {
    if (AValue.isEmpty())
        AParam.SetNull();
    else
        AParam.SetString(AValue);
}

void SetOptionalDate(TMethodParam &AParam, const QDate &AValue) {
    if (AValue.isNull())
        AParam.SetNull();
    else
        AParam.SetDate(AValue);
}

QString ReadString(const TDataHolder &AHolder, const QString &AName) {
    const TMethodParam &param = AHolder.GetParam(AName);
    return param.IsNull() ? QString() : param.AsString();
}

int ReadInt(const TDataHolder &AHolder, const QString &AName) {
    const TMethodParam &param = AHolder.GetParam(AName);
    return param.IsNull() ? 0 : param.AsInt();
}

double ReadFloat(const TDataHolder &AHolder, const QString &AName) {
    const TMethodParam &param = AHolder.GetParam(AName);
    return param.IsNull() ? 0.0 : param.AsFloat();
}

bool ReadBool(const TDataHolder &AHolder, const QString &AName) {
    const TMethodParam &param = AHolder.GetParam(AName);
    return param.IsNull() ? false : param.AsBool();
}

QDate ReadDate(const TDataHolder &AHolder, const QString &AName) {
    const TMethodParam &param = AHolder.GetParam(AName);
    return param.IsNull() ? QDate() : param.AsDate();
}

QTime ReadTime(const TDataHolder &AHolder, const QString &AName) {
    const TMethodParam &param = AHolder.GetParam(AName);
    return param.IsNull() ? QTime() : param.AsTime();
}

QDateTime ReadStamp(const TDataHolder &AHolder, const QString &AName) {
    const TMethodParam &param = AHolder.GetParam(AName);
    return param.IsNull() ? QDateTime() : param.AsStamp();
}

QString ReadText(const TDataHolder &AHolder, const QString &AName) {
    const TMethodParam &param = AHolder.GetParam(AName);
    return param.IsNull() ? QString() : param.AsText();
}
