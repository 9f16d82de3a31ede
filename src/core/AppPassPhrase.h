#pragma once

#include "core/MaskedSecret.h"

#include <QString>

// The pass phrase of the client key that the program carries; the build supplies its pieces
// from the packager's pass phrase file.
class TAppBlackBox : public TBasicBlackBox {
public:
    // The pass phrase as text (its bytes read as UTF-8). Give the TLS library its UTF-8
    // bytes, which are the bytes of the pass phrase file.
    QString GetPassPhrase() const;

protected:
    int SecretLength() const override;
    int PieceCount() const override;
    int PieceOrder(int APosition) const override;
    const unsigned char *StoredPiece(int AIndex) const override;
    const unsigned char *PieceMask(int AIndex) const override;
};
