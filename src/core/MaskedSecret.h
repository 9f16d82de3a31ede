#pragma once

#include <QByteArray>

// Builds a secret at run time from masked pieces, so that the secret is never stored in the
// program as one plain string. A subclass supplies the pieces.
class TBasicBlackBox {
public:
    static constexpr int PieceSize = 16;

    TBasicBlackBox() = default;
    virtual ~TBasicBlackBox() = default;
    TBasicBlackBox(const TBasicBlackBox &) = delete;
    TBasicBlackBox &operator=(const TBasicBlackBox &) = delete;

    // The secret's bytes: the pieces in order, each unmasked, cut to the secret's length.
    QByteArray GetSecret() const;

protected:
    virtual int SecretLength() const = 0;
    virtual int PieceCount() const = 0;
    // The stored index of the APosition-th piece of the secret.
    virtual int PieceOrder(int APosition) const = 0;
    // PieceSize bytes each.
    virtual const unsigned char *StoredPiece(int AIndex) const = 0;
    virtual const unsigned char *PieceMask(int AIndex) const = 0;
};
