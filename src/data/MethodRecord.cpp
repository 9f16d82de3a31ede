/*
 * Base behaviour of a method record: the name is empty, and every step succeeds without touching
 * its argument.
 */
#include "data/MethodRecord.h"

#include "protocol/Request.h"
#include "protocol/Response.h"

QString MethodRecord::methodName() const {
    return QString();
}

bool MethodRecord::initData() {
    return true;
}

bool MethodRecord::dataToRequest(Request *) {
    return true;
}

bool MethodRecord::responseToData(Response *) {
    return true;
}
