#include "data/MethodRecord.h"

#include "protocol/Request.h"
#include "protocol/Response.h"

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
