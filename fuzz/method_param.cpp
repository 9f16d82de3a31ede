// The typed getters of a parameter over any native form a document can carry, and the
// writing of that form into a document. A value a getter accepts must survive its setter.

#include "FuzzSupport.h"

#include "protocol/MethodParam.h"

namespace {

template <typename TValue, typename TGet, typename TSet>
void CheckRoundTrip(TMethodParam &AParam, TGet AGet, TSet ASet, const char *AWhat) {
    TValue value;
    try {
        value = (AParam.*AGet)();
    } catch (const EMethodParamException &) {
        return;
    }
    TMethodParam copy(AParam.GetName(), AParam.GetType());
    (copy.*ASet)(value);
    if ((copy.*AGet)() != value)
        FuzzFailure(AWhat, AParam.AsNative());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *AData, size_t ASize) {
    FuzzInput input(AData, ASize);
    const auto type = static_cast<TMethodParamType>(input.TakeByte() % (mptBlob + 1));
    TMethodParam param(QStringLiteral("P"), type);
    param.SetNative(input.RestAsText());

    ExpectOnlyInputErrors([&] { (void)param.AsString(); });
    ExpectOnlyInputErrors([&] { (void)param.AsText(); });
    ExpectOnlyInputErrors([&] { (void)param.AsFloat(); });
    ExpectOnlyInputErrors([&] { (void)param.AsStamp(); });
    ExpectOnlyInputErrors([&] {
        CheckRoundTrip<int>(param, &TMethodParam::AsInt, &TMethodParam::SetInt, "INT changed");
        CheckRoundTrip<bool>(param, &TMethodParam::AsBool, &TMethodParam::SetBool, "BOOL changed");
        CheckRoundTrip<QDate>(param, &TMethodParam::AsDate, &TMethodParam::SetDate, "DATE changed");
        CheckRoundTrip<QTime>(param, &TMethodParam::AsTime, &TMethodParam::SetTime, "TIME changed");
        CheckRoundTrip<QByteArray>(param, &TMethodParam::AsBlob, &TMethodParam::SetBlob,
                                   "BLOB changed");
    });
    (void)param.AsXML(false);
    (void)param.AsXML(true, TSectionStyle::Quoted);
    (void)param.AsXML(true, TSectionStyle::Standard);
    return 0;
}
