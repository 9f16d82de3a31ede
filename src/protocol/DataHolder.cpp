/*
 * Keeps parameters in an owning list in the order they were added. Lookup, duplication, the fill
 * check and XML all walk that list from the front, so the first match wins and the output follows
 * the order of the addParam calls.
 */
#include "protocol/DataHolder.h"

DataHolder &DataHolder::addParam(std::unique_ptr<MethodParam> param) {
    ensure(param != nullptr, QStringLiteral("No parameter (null)"));
    m_params.add(std::move(param));
    return *this;
}

// The comparison is exact and case-sensitive.
MethodParam &DataHolder::param(const QString &name) const {
    for (const auto &param : m_params)
        if (param->name() == name)
            return *param;
    throw MethodParamError(QStringLiteral("Parameter '%1' not found").arg(name));
}

// Appends to holder without clearing it first, so calling this twice doubles holder's parameters.
void DataHolder::duplicateTo(DataHolder &holder) const {
    for (const auto &param : m_params)
        holder.addParam(param->duplicate());
}

MethodParam *DataHolder::verifyFilled() const {
    for (const auto &param : m_params)
        if (param->isEmpty())
            return param.get();
    return nullptr;
}

QString DataHolder::asXml(bool isValues, SectionStyle style) const {
    QString result;
    for (const auto &param : m_params)
        result += param->asXML(isValues, style);
    return result;
}
