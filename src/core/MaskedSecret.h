#pragma once

#include <QByteArray>

// Builds a secret at run time from masked pieces, so that the secret is never stored in the
// program as one plain string. A subclass supplies the pieces.
class MaskedSecret {
public:
    static constexpr int PieceSize = 16;

    MaskedSecret() = default;
    virtual ~MaskedSecret() = default;
    MaskedSecret(const MaskedSecret &) = delete;
    MaskedSecret &operator=(const MaskedSecret &) = delete;

    // The secret's bytes: the pieces in order, each unmasked, cut to the secret's length.
    QByteArray secret() const;

protected:
    virtual int secretLength() const = 0;
    virtual int pieceCount() const = 0;
    // The stored index of the position-th piece of the secret.
    virtual int pieceOrder(int position) const = 0;
    // PieceSize bytes each.
    virtual const unsigned char *storedPiece(int index) const = 0;
    virtual const unsigned char *pieceMask(int index) const = 0;
};
