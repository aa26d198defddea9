/*
 * Runs HttpClient against a local test server and checks what reaches the response callback and
 * what the server saw. The fixture's send() builds a request whose callback copies the response
 * into deliveries, and framesUntil() advances frames until enough of them have arrived. Callbacks
 * run on the thread that advances the frames, so the list needs no lock. Tests set a route before
 * sending to it, and hold it where a reply must not arrive early. Lifetime tests use a
 * reference-counted probe to see when a request lets go of its target.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/HttpClient.h"
#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"
#include "engine/testing/World.h"
#include "servers/HttpTestServer.h"

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;

namespace {

// A copy of one response, taken inside the callback so that a test can examine it later without
// keeping the response alive. The fixture fills it by position, so the order of the fields
// matters.
struct Delivery {
    std::string tag;
    bool succeed = false;
    long code = 0;
    std::string body;
    std::string error;
    std::thread::id thread;
};

// Counts its own destruction, to show who keeps it alive.
class Probe : public engine::Ref {
public:
    explicit Probe(bool* destroyed) : _destroyed(destroyed) {}
    ~Probe() override { *_destroyed = true; }

private:
    // Points at a flag owned by the test, which must outlive the probe because the destructor
    // writes through it.
    bool* _destroyed;
};

class HttpClientTest : public engine::testing::World {
protected:
    void SetUp() override {
        World::SetUp();
        // A fatal failure here makes the test framework skip the test body, so no test runs with
        // client still null.
        ASSERT_TRUE(server.start());
        client = HttpClient::getInstance();
    }

    // Queues one request and returns before any callback has run. The callback captures this, so
    // it must not run after the fixture is gone. An empty body leaves the request data unset, and
    // maxResponseSize bounds this request alone.
    void send(HttpRequest::Type type, const std::string& url, const std::string& tag, const std::string& body = "",
              size_t maxResponseSize = HttpRequest::kDefaultMaxResponseSize) {
        HttpRequest* request = HttpRequest::create();
        request->setMaxResponseSize(maxResponseSize);
        request->setRequestType(type);
        request->setUrl(url);
        request->setTag(tag);
        if (!body.empty()) request->setRequestData(body.data(), body.size());
        request->setResponseCallback([this](HttpClient* c, HttpResponse* response) {
            EXPECT_EQ(c, client);
            const std::vector<char>& data = *response->getResponseData();
            deliveries.push_back(Delivery{response->getHttpRequest()->getTag(), response->isSucceed(),
                                          response->getResponseCode(), std::string(data.begin(), data.end()),
                                          response->getErrorBuffer(), std::this_thread::get_id()});
        });
        client->send(request);
    }

    // Network completion needs real time: drive frames until `count` responses arrived,
    // waiting a little between frames, for at most `seconds`.
    bool framesUntil(size_t count, double seconds = kRealWaitSeconds) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (deliveries.size() < count) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            advanceFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    servers::HttpTestServer server;  // stops after the world has reset the network
    HttpClient* client = nullptr;
    std::vector<Delivery> deliveries;
};

TEST_F(HttpClientTest, CompletionsArriveOnTheMainThreadInSendOrder) {
    server.setRoute("/getTime?param=?", {200, "{\"time\":1}"});
    server.setRoute("/submit", {200, "ranked"});
    server.setRoute("/broken", {500, "oops"});
    server.setRoute("/empty", {204, ""});

    send(HttpRequest::Type::GET, server.url("/getTime?param=?"), "time");
    send(HttpRequest::Type::POST, server.url("/submit"), "submit", "{\"key\":\"k\",\"score\":\"9\"}");
    // No route is set for this path, so the server's own 404 reply is what comes back.
    send(HttpRequest::Type::GET, server.url("/missing"), "missing");
    send(HttpRequest::Type::GET, server.url("/broken"), "broken");
    send(HttpRequest::Type::POST, server.url("/empty"), "empty");
    EXPECT_TRUE(deliveries.empty()) << "nothing is delivered inside send";
    ASSERT_TRUE(framesUntil(5));

    struct Expected {
        const char* tag;
        bool succeed;
        long code;
        const char* body;
    } expected[] = {
        {"time", true, 200, "{\"time\":1}"},
        {"submit", true, 200, "ranked"},
        {"missing", false, 404, "not found"},
        {"broken", false, 500, "oops"},
        {"empty", true, 204, ""},
    };
    // Results are compared by index, which also checks that they arrive in the order sent. An HTTP
    // error status counts as a failure but keeps its code and body: 500 still delivers "oops".
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(expected[i].tag);
        EXPECT_EQ(deliveries[i].tag, expected[i].tag);
        EXPECT_EQ(deliveries[i].succeed, expected[i].succeed);
        EXPECT_EQ(deliveries[i].code, expected[i].code);
        EXPECT_EQ(deliveries[i].body, expected[i].body);
        // The error text is empty exactly when the request succeeded.
        EXPECT_EQ(deliveries[i].error.empty(), expected[i].succeed);
        EXPECT_EQ(deliveries[i].thread, std::this_thread::get_id());
    }
    EXPECT_EQ(deliveries[2].error, "HTTP status 404");

    std::vector<servers::RecordedRequest> seen = server.requests();
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[1].method, "POST");
    EXPECT_EQ(seen[1].body, "{\"key\":\"k\",\"score\":\"9\"}");
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[0].target, "/getTime?param=?");
}

TEST_F(HttpClientTest, TransportFailuresGiveAFailedResponseAndALogLine) {
    // Held until the server stops: the time-out comes first however slowly the machine runs.
    server.setRoute("/slow", {200, "late"});
    server.hold("/slow");
    // The lambda is called on the spot, just to build a route with one field changed.
    server.setRoute("/hangup", [] {
        servers::HttpRoute r;
        r.closeWithoutReply = true;
        return r;
    }());
    // Short limits keep the held route from stalling the test: its request gives up after about a
    // second, well before the server would answer.
    client->setTimeoutForConnect(1.0f);
    client->setTimeoutForRead(1.0f);

    send(HttpRequest::Type::GET, "http://127.0.0.1:" + std::to_string(servers::HttpTestServer::unusedPort()) + "/x",
         "refused");
    send(HttpRequest::Type::GET, server.url("/slow"), "timeout");
    send(HttpRequest::Type::POST, server.url("/hangup"), "hangup", "body");
    // An empty address and a scheme other than HTTP are not rejected inside send; they come back
    // through the callback like the network failures.
    send(HttpRequest::Type::GET, "", "no address");
    send(HttpRequest::Type::GET, "file:///etc/hostname", "not http");
    ASSERT_TRUE(framesUntil(5));

    for (const Delivery& d : deliveries) {
        SCOPED_TRACE(d.tag);
        EXPECT_FALSE(d.succeed);
        // No HTTP status was received, so the code stays 0. That tells a transport failure from an
        // error status such as 404.
        EXPECT_EQ(d.code, 0);
        EXPECT_FALSE(d.error.empty());
        // Callers log this text; the server's address is a setting and must not be in it.
        EXPECT_EQ(d.error.find("127.0.0.1"), std::string::npos) << d.error;
        EXPECT_TRUE(d.body.empty());
    }
    // The slow request keeps its place as second, although the later failures need no waiting.
    EXPECT_EQ(deliveries[1].tag, "timeout");
    size_t failureLines = 0;
    for (const LogLine& line : logLines()) {
        if (line.tag == "HttpClient" && line.text.find("failed") != std::string::npos) ++failureLines;
    }
    // One line for each of the five failed requests.
    EXPECT_EQ(failureLines, 5u);
}

// The client must neither resolve ".." nor merge double slashes. The check reads the target
// recorded by the server, since a rewritten path might still return a good reply.
TEST_F(HttpClientTest, TheUrlIsSentAsGiven) {
    server.setRoute("//data/12.mp3", {200, "x"});
    send(HttpRequest::Type::GET, server.url("//data/../data/12.mp3"), "dots");
    send(HttpRequest::Type::GET, server.url("//data/12.mp3"), "double slash");
    ASSERT_TRUE(framesUntil(2));
    std::vector<servers::RecordedRequest> seen = server.requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].target, "//data/../data/12.mp3");
    EXPECT_EQ(seen[1].target, "//data/12.mp3");
    // Only this target equals the route that was set, so the outcome of the dotted one is left
    // unchecked.
    EXPECT_TRUE(deliveries[1].succeed);
}

TEST_F(HttpClientTest, TheRequestKeepsItsTargetAliveUntilTheCallbackHasRun) {
    // Held until the pool has let go of the request, however slowly those frames run.
    server.setRoute("/slow", {200, "ok"});
    server.hold("/slow");
    bool destroyed = false;
    auto* target = new Probe(&destroyed);
    bool targetAliveInCallback = false;
    HttpRequest* request = HttpRequest::create();
    request->setUrl(server.url("/slow"));
    request->setRequestType(HttpRequest::Type::GET);
    request->setTarget(target);
    target->release();  // the request holds the only reference now
    // Captures locals by reference, so the callback has to run before the test returns; the wait
    // below sees to that.
    request->setResponseCallback([&](HttpClient*, HttpResponse* response) {
        targetAliveInCallback = !destroyed && response->getHttpRequest()->getTarget() == target;
        // An empty entry is enough, because framesUntil() looks only at the number of deliveries.
        deliveries.push_back(Delivery{});
    });
    client->send(request);
    advanceFrames(2);  // the autorelease pool lets go of the request
    EXPECT_FALSE(destroyed);
    server.release("/slow");
    ASSERT_TRUE(framesUntil(1));
    EXPECT_TRUE(targetAliveInCallback);
    // The release is checked one frame later, since the request may still be held while its
    // callback is being delivered.
    advanceFrames(1);
    EXPECT_TRUE(destroyed);
}

TEST_F(HttpClientTest, ARequestInFlightAtResetIsNeverDelivered) {
    // Still unanswered at the reset, however slowly the machine runs.
    server.setRoute("/slow", {200, "late"});
    server.hold("/slow");
    bool destroyed = false;
    auto* target = new Probe(&destroyed);
    HttpRequest* request = HttpRequest::create();
    request->setUrl(server.url("/slow"));
    request->setTarget(target);
    target->release();
    request->setResponseCallback([&](HttpClient*, HttpResponse*) { deliveries.push_back(Delivery{}); });
    client->send(request);
    // With the first request held, this covers the one waiting behind it as well. Neither may be
    // delivered after the reset.
    send(HttpRequest::Type::GET, server.url("/slow"), "queued behind");
    advanceFrames(1);

    client->resetForTests();
    advanceFrames(1);
    EXPECT_TRUE(destroyed) << "an undelivered request is released by the reset";

    // The client works again afterwards, and only the new request is delivered.
    server.setRoute("/fast", {200, "fresh"});
    send(HttpRequest::Type::GET, server.url("/fast"), "after reset");
    ASSERT_TRUE(framesUntil(1));
    // Extra frames give a stale delivery the chance to show up before the count is checked.
    advanceFrames(5);
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].tag, "after reset");
    EXPECT_EQ(deliveries[0].body, "fresh");
}

// An endless or oversized reply fails at the request's bound and its transfer stops there,
// instead of growing the process until the time-out.
TEST_F(HttpClientTest, RepliesBeyondTheBoundFailAndStop) {
    // 64 * 1024 is 65536 bytes. The bound is inclusive: a body of exactly that size passes, and
    // one byte more fails.
    const size_t bound = 64 * 1024;
    servers::HttpRoute endless;
    endless.body = std::string(4096, 'x');
    // Without a Content-Length the client can judge by received bytes alone. Chunks of 4096 reach
    // 65536 after 16 repeats, and the next one goes over.
    endless.contentLength = false;
    endless.repeatUpTo = 1LL << 40;  // far more than any bound; the client hangs up first
    server.setRoute("/endless", endless);
    servers::HttpRoute announced;
    announced.body = "small";
    // Announces 65537 bytes but holds only five, so the failure has to come from the header and
    // not from the amount received.
    announced.announcedLength = static_cast<long long>(bound) + 1;
    server.setRoute("/announced", announced);
    servers::HttpRoute exact;
    exact.body = std::string(bound, 'y');
    server.setRoute("/exact", exact);

    send(HttpRequest::Type::GET, server.url("/endless"), "endless", "", bound);
    send(HttpRequest::Type::GET, server.url("/announced"), "announced", "", bound);
    send(HttpRequest::Type::GET, server.url("/exact"), "exact", "", bound);
    // Leaves the size argument out and so gets the default bound, 4 * 1024 * 1024 = 4194304 bytes.
    send(HttpRequest::Type::GET, server.url("/endless"), "default bound");
    ASSERT_TRUE(framesUntil(4));

    const std::string tooLarge = "reply larger than " + std::to_string(bound) + " bytes";
    for (int i : {0, 1}) {
        SCOPED_TRACE(deliveries[i].tag);
        EXPECT_FALSE(deliveries[i].succeed);
        EXPECT_EQ(deliveries[i].error, tooLarge);
        // The status line had arrived before the transfer was stopped, so the code is 200 although
        // the request failed. The partial body is dropped.
        EXPECT_EQ(deliveries[i].code, 200);
        EXPECT_TRUE(deliveries[i].body.empty());
    }
    EXPECT_TRUE(deliveries[2].succeed);
    EXPECT_EQ(deliveries[2].body.size(), bound);
    EXPECT_FALSE(deliveries[3].succeed);
    EXPECT_EQ(deliveries[3].error, "reply larger than 4194304 bytes");
    EXPECT_TRUE(logContains("request /endless failed: " + tooLarge));
}

}  // namespace
