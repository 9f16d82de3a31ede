#include "core/AppPassPhrase.h"

#include "PassPhrasePieces.h"

QString TAppBlackBox::GetPassPhrase() const {
    return QString::fromUtf8(GetSecret());
}

int TAppBlackBox::SecretLength() const {
    return PassPhrasePieces::Length;
}

int TAppBlackBox::PieceCount() const {
    return PassPhrasePieces::Count;
}

int TAppBlackBox::PieceOrder(int APosition) const {
    return PassPhrasePieces::Order[APosition];
}

const unsigned char *TAppBlackBox::StoredPiece(int AIndex) const {
    return PassPhrasePieces::Stored[AIndex];
}

const unsigned char *TAppBlackBox::PieceMask(int AIndex) const {
    return PassPhrasePieces::Masks[AIndex];
}
