#pragma once

#include "core/MaskedSecret.h"

#include <QString>

// The pass phrase of the client key that the program carries; the build supplies its pieces
// from the packager's pass phrase file.
class AppPassPhrase : public MaskedSecret {
public:
    // The pass phrase as text (its bytes read as UTF-8). Give the TLS library its UTF-8
    // bytes, which are the bytes of the pass phrase file.
    QString passPhrase() const;

protected:
    int secretLength() const override;
    int pieceCount() const override;
    int pieceOrder(int position) const override;
    const unsigned char *storedPiece(int index) const override;
    const unsigned char *pieceMask(int index) const override;
};
