/*
 * Makes a new request of the same name and lets duplicateTo fill it.
 */
#include "protocol/Request.h"

std::unique_ptr<Request> Request::duplicate() const {
    auto copy = std::make_unique<Request>(name());
    duplicateTo(*copy);
    return copy;
}
