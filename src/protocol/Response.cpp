/*
 * Makes a new response of the same name and lets duplicateTo fill it.
 */
#include "protocol/Response.h"

std::unique_ptr<Response> Response::duplicate() const {
    auto copy = std::make_unique<Response>(name());
    duplicateTo(*copy);
    return copy;
}
