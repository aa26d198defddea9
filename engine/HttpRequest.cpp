/*
 * Holds one counted reference to the target and its own copy of the body bytes.
 */
#include "engine/HttpRequest.h"

namespace engine {

HttpRequest* HttpRequest::create() {
    HttpRequest* request = new (std::nothrow) HttpRequest();
    if (request) request->autorelease();
    return request;
}

HttpRequest::~HttpRequest() {
    if (_target) _target->release();
}

void HttpRequest::setRequestData(const char* data, size_t length) {
    if (data && length > 0) {
        _data.assign(data, data + length);
    } else {
        _data.clear();
    }
}

void HttpRequest::setTarget(Ref* target) {
    // Retain before release, so that setting the same target again cannot destroy it in between.
    if (target) target->retain();
    if (_target) _target->release();
    _target = target;
}

}  // namespace engine
