/*
 * Asks the web time service with a GET and turns the outcome into one yes or no for the caller.
 * requestWebTime sends the request, and its callback passes the body of a successful reply to
 * isWebTimeReply, which judges its form alone.
 */
#include "startup/WebTimeReply.h"

#include <rapidjson/document.h>

#include "engine/HttpClient.h"
#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"
#include "engine/JsonRead.h"
#include "kit/AppSettings.h"

// The text type matters: {"data":{"t":"5"}} passes, while {"data":{"t":5}} does not.
bool isWebTimeReply(const std::string& body) {
    rapidjson::Document doc;
    std::string why;
    if (!engine::jsonread::parseObject(body, doc, why)) return false;
    const auto data = doc.FindMember("data");
    if (data == doc.MemberEnd() || !data->value.IsObject()) return false;
    const auto time = data->value.FindMember("t");
    return time != data->value.MemberEnd() && time->value.IsString();
}

bool requestWebTime(engine::Ref* target, const std::function<void(bool)>& done) {
    const std::string& address = AppSettings::getInstance()->webTimeService;
    if (!AppSettings::serverIsSet(address, "download", "web time service", "web time for a retry")) {
        return false;
    }
    auto* request = new engine::HttpRequest();
    request->setUrl(address);
    request->setRequestType(engine::HttpRequest::Type::GET);
    request->setTag("WebTime");
    request->setTarget(target);
    // done is captured by copy, because the caller's function object may be gone when the reply
    // comes.
    request->setResponseCallback([done](engine::HttpClient*, engine::HttpResponse* response) {
        if (!response || !response->isSucceed()) {
            done(false);
            return;
        }
        const std::vector<char>& data = *response->getResponseData();
        done(isWebTimeReply(std::string(data.begin(), data.end())));
    });
    engine::HttpClient::getInstance()->send(request);
    request->release();
    return true;
}
