#include "core/MaskedSecret.h"

#include "core/Exceptions.h"

QByteArray TBasicBlackBox::GetSecret() const {
    const int count = PieceCount();
    const int length = SecretLength();
    Assert(length >= 0 && length <= count * PieceSize,
           QStringLiteral("The secret is longer than its pieces."));
    QByteArray secret;
    secret.reserve(count * PieceSize);
    for (int position = 0; position < count; ++position) {
        const int index = PieceOrder(position);
        Assert(index >= 0 && index < count, QStringLiteral("The piece order is broken."));
        const unsigned char *piece = StoredPiece(index);
        const unsigned char *mask = PieceMask(index);
        for (int i = 0; i < PieceSize; ++i)
            secret.append(static_cast<char>(piece[i] ^ mask[i]));
    }
    secret.truncate(length);
    return secret;
}
