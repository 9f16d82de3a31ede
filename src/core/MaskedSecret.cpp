/*
 * Rebuilds the secret by XOR-ing each stored piece with its own mask, in the order the subclass
 * gives. The joined bytes are then cut to the secret's length.
 */
#include "core/MaskedSecret.h"

#include "core/Exceptions.h"

QByteArray MaskedSecret::secret() const {
    const int count = pieceCount();
    const int length = secretLength();
    // This check ensures the truncate below can only shorten the bytes: with 2 pieces, the length
    // is at most 32.
    ensure(length >= 0 && length <= count * PieceSize,
           QStringLiteral("The secret is longer than its pieces."));
    QByteArray secret;
    secret.reserve(count * PieceSize);
    for (int position = 0; position < count; ++position) {
        const int index = pieceOrder(position);
        // pieceOrder must give an index inside the stored pieces.
        ensure(index >= 0 && index < count, QStringLiteral("The piece order is broken."));
        const unsigned char *piece = storedPiece(index);
        const unsigned char *mask = pieceMask(index);
        for (int i = 0; i < PieceSize; ++i)
            secret.append(static_cast<char>(piece[i] ^ mask[i]));
    }
    secret.truncate(length);
    return secret;
}
