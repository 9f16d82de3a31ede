#include "protocol/MReceivedRows.h"

void TReceivedRows::AppendToText(QByteArrayView AUtf8) {
    const qsizetype start = FTexts.size();
    // UTF-8 never takes fewer bytes than its UTF-16 takes code units.
    FTexts.resize(start + AUtf8.size());
    const QChar *end = FDecoder.appendToBuffer(FTexts.data() + start, AUtf8);
    FTexts.resize(end - FTexts.constData());
    FValues.back().Length += FTexts.size() - start;
}
