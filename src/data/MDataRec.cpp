/*
 * Base defaults: an empty method name, and init, request and response steps that succeed without
 * touching anything.
 */
#include "data/MDataRec.h"

#include "protocol/MRequest.h"
#include "protocol/MResponse.h"

QString TDataRec::GetMethodName() const {
    return QString();
}

bool TDataRec::InitData() {
    return true;
}

bool TDataRec::DataToRequest(TRequest *) {
    return true;
}

bool TDataRec::ResponseToData(TResponse *) {
    return true;
}
