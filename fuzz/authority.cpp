// Decoding an authority token as the server does with whatever a request's head carries,
// and reading the fields of the plain text.

#include "FuzzSupport.h"

#include "protocol/ProtocolAuthority.h"

extern "C" int llvmFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzInput input(data, size);
    const QString token = input.restAsText();
    expectOnlyInputErrors([&] {
        const QString plain = ProtocolAuthority::decode(token);
        (void)ProtocolAuthority::activationKey(plain);
        (void)ProtocolAuthority::user(plain);
        (void)ProtocolAuthority::ticket(plain);
    });
    (void)ProtocolAuthority::activationKey(token);
    (void)ProtocolAuthority::user(token);
    (void)ProtocolAuthority::ticket(token);
    // Substitution is a bijection per key: undoing it gives the text back.
    expectOnlyInputErrors([&] {
        const QString key = AuthorityScheme::defaultValue().key();
        if (substitute(unsubstitute(token, key), key) != token)
            fuzzFailure("substitution does not undo", token);
    });
    return 0;
}
