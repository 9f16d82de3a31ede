#include "protocol/Request.h"

std::unique_ptr<TRequest> TRequest::Duplicate() const {
    auto copy = std::make_unique<TRequest>(GetName());
    DuplicateTo(*copy);
    return copy;
}
