#include "protocol/DataHolder.h"

TDataHolder &TDataHolder::AddParam(std::unique_ptr<TMethodParam> AParam) {
    Assert(AParam != nullptr, QStringLiteral("No parameter (null)"));
    FParams.Add(std::move(AParam));
    return *this;
}

TMethodParam &TDataHolder::GetParam(const QString &AName) const {
    for (const auto &param : FParams)
        if (param->GetName() == AName)
            return *param;
    throw EMethodParamException(QStringLiteral("Parameter '%1' not found").arg(AName));
}

void TDataHolder::DuplicateTo(TDataHolder &AHolder) const {
    for (const auto &param : FParams)
        AHolder.AddParam(param->Duplicate());
}

TMethodParam *TDataHolder::VerifyFilled() const {
    for (const auto &param : FParams)
        if (param->IsEmpty())
            return param.get();
    return nullptr;
}

QString TDataHolder::AsXml(bool AIsValues, TSectionStyle AStyle) const {
    QString result;
    for (const auto &param : FParams)
        result += param->AsXML(AIsValues, AStyle);
    return result;
}
