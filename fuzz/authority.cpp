// Decoding an authority token as the server does with whatever a request's head carries,
// and reading the fields of the plain text.

#include "FuzzSupport.h"

#include "protocol/ProtocolAuthority.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *AData, size_t ASize) {
    FuzzInput input(AData, ASize);
    const QString token = input.RestAsText();
    ExpectOnlyInputErrors([&] {
        const QString plain = TProtocolAuthority::Decode(token);
        (void)TProtocolAuthority::GetActivationKey(plain);
        (void)TProtocolAuthority::GetUser(plain);
        (void)TProtocolAuthority::GetTicket(plain);
    });
    (void)TProtocolAuthority::GetActivationKey(token);
    (void)TProtocolAuthority::GetUser(token);
    (void)TProtocolAuthority::GetTicket(token);
    // Substitution is a bijection per key: undoing it gives the text back.
    ExpectOnlyInputErrors([&] {
        const QString key = TAuthorityScheme::Default().Key();
        if (Substitute(Unsubstitute(token, key), key) != token)
            FuzzFailure("substitution does not undo", token);
    });
    return 0;
}
