#pragma once

#include "core/OwningList.h"
#include "protocol/MethodParam.h"

#include <QString>

#include <memory>

// An ordered set of parameters, owned.
class DataHolder {
public:
    DataHolder() = default;
    virtual ~DataHolder() = default;
    DataHolder(const DataHolder &) = delete;
    DataHolder &operator=(const DataHolder &) = delete;

    // Appends param, which the holder then owns; returns the holder.
    DataHolder &addParam(std::unique_ptr<MethodParam> param);
    // The first parameter named exactly name; MethodParamError when there is none.
    MethodParam &param(const QString &name) const;
    const OwningList<MethodParam> &paramList() const { return m_params; }
    // Appends to holder an empty duplicate of each parameter, in order.
    void duplicateTo(DataHolder &holder) const;

    // The first parameter that was never set, or null.
    virtual MethodParam *verifyFilled() const;
    // The value elements (isValues) or the declaration elements of the parameters.
    virtual QString asXml(bool isValues, SectionStyle style = SectionStyle::Quoted) const;

private:
    OwningList<MethodParam> m_params;
};
