/*
 * Supplies to MaskedSecret the length, piece count, order, stored pieces and masks from
 * PassPhrasePieces. The base's secret() builds the bytes from them, and passPhrase reads those
 * bytes as UTF-8.
 */
#include "core/AppPassPhrase.h"

#include "PassPhrasePieces.h"

QString AppPassPhrase::passPhrase() const {
    return QString::fromUtf8(secret());
}

int AppPassPhrase::secretLength() const {
    return PassPhrasePieces::length;
}

int AppPassPhrase::pieceCount() const {
    return PassPhrasePieces::Count;
}

int AppPassPhrase::pieceOrder(int position) const {
    // position is used as an index into Order as given.
    return PassPhrasePieces::Order[position];
}

const unsigned char *AppPassPhrase::storedPiece(int index) const {
    return PassPhrasePieces::Stored[index];
}

const unsigned char *AppPassPhrase::pieceMask(int index) const {
    return PassPhrasePieces::Masks[index];
}
