#pragma once
// The web time service's answer: a JSON object whose object "data" holds a text "t". A
// download that failed is tried again only after such an answer, so a device that is offline
// does not retry. The time itself is not used.
#include <functional>
#include <string>

bool isWebTimeReply(const std::string& body);

namespace engine {
class Ref;
class HttpClient;
class HttpResponse;
}  // namespace engine

// Asks the web time service (a setting) and calls done(true) after an answer of the form
// above, done(false) after anything else; target is kept alive until then. With no service
// set nothing is asked, done is not called and the result is false.
bool requestWebTime(engine::Ref* target, const std::function<void(bool)>& done);
