#include "protocol/Response.h"

std::unique_ptr<TResponse> TResponse::Duplicate() const {
    auto copy = std::make_unique<TResponse>(GetName());
    DuplicateTo(*copy);
    return copy;
}
