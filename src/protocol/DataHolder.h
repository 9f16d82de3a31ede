#pragma once

#include "core/OwningList.h"
#include "protocol/MethodParam.h"

#include <QString>

#include <memory>

// An ordered set of parameters, owned.
class TDataHolder {
public:
    TDataHolder() = default;
    virtual ~TDataHolder() = default;
    TDataHolder(const TDataHolder &) = delete;
    TDataHolder &operator=(const TDataHolder &) = delete;

    // Appends AParam, which the holder then owns; returns the holder.
    TDataHolder &AddParam(std::unique_ptr<TMethodParam> AParam);
    // The first parameter named exactly AName; EMethodParamException when there is none.
    TMethodParam &GetParam(const QString &AName) const;
    const TExList<TMethodParam> &GetParamList() const { return FParams; }
    // Appends to AHolder an empty duplicate of each parameter, in order.
    void DuplicateTo(TDataHolder &AHolder) const;

    // The first parameter that was never set, or null.
    virtual TMethodParam *VerifyFilled() const;
    // The value elements (AIsValues) or the declaration elements of the parameters.
    virtual QString AsXml(bool AIsValues, TSectionStyle AStyle = TSectionStyle::Quoted) const;

private:
    TExList<TMethodParam> FParams;
};
