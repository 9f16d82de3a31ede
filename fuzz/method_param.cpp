// The typed getters of a parameter over any native form a document can carry, and the
// writing of that form into a document. A value a getter accepts must survive its setter.

#include "FuzzSupport.h"

#include "protocol/MethodParam.h"

namespace {

// Reads the value through get and skips the check when the getter rejects the native form.
// Otherwise the value is set on a fresh parameter of the same name and type and read back, and
// must compare equal. Typed values are compared, not native text, so two spellings of one value
// both pass.
template <typename TValue, typename TGet, typename TSet>
void checkRoundTrip(MethodParam &param, TGet get, TSet set, const char *what) {
    TValue value;
    try {
        value = (param.*get)();
    } catch (const MethodParamError &) {
        return;
    }
    MethodParam copy(param.name(), param.type());
    (copy.*set)(value);
    if ((copy.*get)() != value)
        fuzzFailure(what, param.asNative());
}

} // namespace

extern "C" int llvmFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzInput input(data, size);
    // The first byte, taken modulo mptBlob + 1, picks a type from 0 to mptBlob.
    const auto type = static_cast<ParamType>(input.takeByte() % (mptBlob + 1));
    MethodParam param(QStringLiteral("P"), type);
    param.setNative(input.restAsText());

    // These getters only need to end in input errors; their values are not written back.
    expectOnlyInputErrors([&] { (void)param.asString(); });
    expectOnlyInputErrors([&] { (void)param.asText(); });
    expectOnlyInputErrors([&] { (void)param.asFloat(); });
    expectOnlyInputErrors([&] { (void)param.asStamp(); });
    expectOnlyInputErrors([&] {
        checkRoundTrip<int>(param, &MethodParam::asInt, &MethodParam::setInt, "INT changed");
        checkRoundTrip<bool>(param, &MethodParam::asBool, &MethodParam::setBool, "BOOL changed");
        checkRoundTrip<QDate>(param, &MethodParam::asDate, &MethodParam::setDate, "DATE changed");
        checkRoundTrip<QTime>(param, &MethodParam::asTime, &MethodParam::setTime, "TIME changed");
        checkRoundTrip<QByteArray>(param, &MethodParam::asBlob, &MethodParam::setBlob,
                                   "BLOB changed");
    });
    (void)param.asXML(false);
    (void)param.asXML(true, SectionStyle::Quoted);
    (void)param.asXML(true, SectionStyle::Standard);
    return 0;
}
