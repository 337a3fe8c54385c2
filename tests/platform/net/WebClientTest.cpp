/*
 * Exercises the web client against a small HTTP server run by the test itself. A request is
 * started with a callback, then engine frames are stepped until the answer has been delivered,
 * because callbacks run during a frame and not inside Get. Tests that expect silence keep stepping
 * for a while, so that a late callback would show. The last test uses a client without an engine
 * and drives it with Poll.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "LocalHttpServer.h"
#include "WebClientTestSupport.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/net/JsonError.h"
#include "platform/net/JsonRecord.h"
#include "platform/net/WebClient.h"

namespace {

using Platform::WebClient;
using Platform::WebFailure;
using Platform::WebResponse;
using TestSupport::LocalHttpServer;
using TestSupport::LocalRequest;

struct CountryModel {
    std::string country;
    std::string countryCode;
};

class WebClientTest : public TestSupport::EngineFixture {
protected:
    // The client is the engine's own system, so stepping the engine is what delivers its answers.
    WebClientTest() : client_(GetEngine().GetSystem<WebClient>()) {}

    // Runs one request to completion through engine frames.
    WebResponse Fetch(Platform::WebRequest request) {
        std::optional<WebResponse> result;
        client_.Get(std::move(request), [&](const WebResponse& response) { result = response; });
        // An ASSERT cannot be used in a function that returns a value. On a timeout this records a
        // failure, and value_or below returns a default response instead of reading an empty
        // optional.
        EXPECT_TRUE(TestSupport::PumpUntil([this] { Step(); }, [&] { return result.has_value(); }));
        return result.value_or(WebResponse{});
    }

    // Steps frames with real pauses long enough for a local answer to arrive.
    void StepForAWhile(int frames = 50) {
        // Fifty frames with 2 ms pauses last at least 100 ms.
        for (int i = 0; i < frames; ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    LocalHttpServer server_;
    WebClient& client_;
};

TEST_F(WebClientTest, JsonAnswerArrivesOnTheMainThreadDuringAFrameAndReadsIntoARecord) {
    server_.Route("/country",
                  LocalHttpServer::Answer(200, R"({"country":"Norway","countryCode":"NO","status":"success"})"));
    std::optional<WebResponse> result;
    std::thread::id callbackThread;
    // The callback copies the response into the test's local and notes its thread, so both can be
    // checked after the frame has ended.
    const auto handle = client_.Get(LocalRequest(server_.Url("/country")), [&](const WebResponse& response) {
        result = response;
        callbackThread = std::this_thread::get_id();
    });
    // No frame has run yet, so the request must still be pending even if the server has already
    // answered.
    EXPECT_TRUE(handle.IsPending());
    EXPECT_FALSE(result.has_value()); // never inside Get

    ASSERT_TRUE(TestSupport::PumpUntil([this] { Step(); }, [&] { return result.has_value(); }));
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
    EXPECT_FALSE(handle.IsPending());
    EXPECT_EQ(client_.PendingCount(), 0u);
    ASSERT_TRUE(result->Succeeded()) << result->error;
    EXPECT_EQ(result->statusCode, 200);
    EXPECT_TRUE(result->error.empty());
    EXPECT_EQ(result->url, server_.Url("/country"));

    // The answer also holds "status", which the model does not bind; reading must succeed without
    // it.
    const auto model = Platform::ReadJsonRecord<CountryModel>(
        result->body, result->url, Platform::JsonField("country", &CountryModel::country),
        Platform::JsonField("countryCode", &CountryModel::countryCode));
    EXPECT_EQ(model.country, "Norway");
    EXPECT_EQ(model.countryCode, "NO");
}

TEST_F(WebClientTest, GarbageBodyFailsToReadWithAnErrorNamingTheUrl) {
    server_.Route("/garbage", LocalHttpServer::Answer(200, "<html><body>captive portal</body></html>"));
    const WebResponse response = Fetch(LocalRequest(server_.Url("/garbage")));
    // The transfer itself succeeds: an unreadable body under status 200 is an error for the JSON
    // reader, not for the client.
    ASSERT_TRUE(response.Succeeded()) << response.error;
    try {
        Platform::ReadJsonRecord<CountryModel>(response.body, response.url,
                                               Platform::JsonField("country", &CountryModel::country));
        FAIL() << "garbage was read as a record";
    } catch (const Platform::JsonError& error) {
        EXPECT_EQ(std::string(error.what()).rfind(server_.Url("/garbage") + " is not readable JSON", 0), 0u)
            << error.what();
    }
}

TEST_F(WebClientTest, FailuresAreReportedWithTheirKindAndAnErrorNamingTheUrl) {
    // 262144 bytes, four times the limit of 65536 set on each request below.
    const std::string huge(256 * 1024, 'x');
    server_.Route("/missing", LocalHttpServer::Answer(404, R"({"error":"nope"})"));
    server_.Route("/loop", LocalHttpServer::Answer(302, "", {"Location: /loop"}));
    server_.Route("/closed", LocalHttpServer::Closed());
    server_.Route("/stall", LocalHttpServer::Stalled());
    server_.Route("/huge", LocalHttpServer::Answer(200, huge));
    server_.Route("/huge-undeclared", LocalHttpServer::Undeclared(huge));

    struct Case {
        std::string url;
        WebFailure failure;
        long status;
        std::string errorPart;
    };
    // The expected status is 0 where no HTTP answer came, and the received status where one did:
    // the redirect loop keeps its last 302, and the oversized bodies keep their 200.
    const std::vector<Case> cases = {
        {server_.Url("/missing"), WebFailure::HttpStatus, 404, "answered HTTP 404"},
        {server_.Url("/loop"), WebFailure::TooManyRedirects, 302, "failed: Number of redirects hit maximum amount"},
        {server_.Url("/closed"), WebFailure::Network, 0, "failed: "},
        {server_.Url("/stall"), WebFailure::Timeout, 0, "failed: Timeout was reached"},
        {server_.Url("/huge"), WebFailure::BodyTooLarge, 200, "the body is larger than the limit of 65536 bytes"},
        {server_.Url("/huge-undeclared"), WebFailure::BodyTooLarge, 200,
         "the body is larger than the limit of 65536 bytes"},
        {"http://127.0.0.1:" + std::to_string(LocalHttpServer::UnusedPort()) + "/refused", WebFailure::Network, 0,
         "failed: "},
        {"file:///etc/hostname", WebFailure::Network, 0, "failed: Unsupported protocol"},
        {"not a url at all", WebFailure::Network, 0, "failed: "},
    };
    for (const Case& c : cases) {
        auto request = LocalRequest(c.url);
        // Shortens the wait for the stalled route, which would otherwise last the 5 seconds that
        // LocalRequest allows. The other cases keep that longer limit so that a slow machine does
        // not turn them into timeouts.
        if (c.failure == WebFailure::Timeout) request.totalTimeout = std::chrono::milliseconds(300);
        request.maxBodyBytes = 64 * 1024;
        const WebResponse response = Fetch(request);
        EXPECT_EQ(response.failure, c.failure)
            << c.url << ": " << Platform::WebFailureName(response.failure) << " " << response.error;
        EXPECT_EQ(response.statusCode, c.status) << c.url;
        // The error must begin with the method and the URL as requested, also for text that is not
        // a URL.
        EXPECT_EQ(response.error.rfind("GET " + c.url + " ", 0), 0u) << response.error;
        EXPECT_NE(response.error.find(c.errorPart), std::string::npos) << response.error;
    }
    EXPECT_EQ(server_.RequestCount("/loop"), 6); // the first request and five redirects
}

TEST_F(WebClientTest, ErrorStatusKeepsTheBodyAndRedirectsWithinTheLimitAreFollowed) {
    server_.Route("/missing", LocalHttpServer::Answer(404, R"({"error":"nope"})"));
    server_.Route("/moved", LocalHttpServer::Answer(302, "", {"Location: /country"}));
    server_.Route("/country", LocalHttpServer::Answer(200, R"({"countryCode":"NO"})"));

    // A 404 counts as a failure, yet its body must still reach the callback.
    const WebResponse missing = Fetch(LocalRequest(server_.Url("/missing")));
    EXPECT_EQ(missing.body, R"({"error":"nope"})");

    const WebResponse moved = Fetch(LocalRequest(server_.Url("/moved")));
    EXPECT_TRUE(moved.Succeeded()) << moved.error;
    EXPECT_EQ(moved.body, R"({"countryCode":"NO"})");

    auto noRedirects = LocalRequest(server_.Url("/moved"));
    // With no redirects allowed, the first 302 is already one too many.
    noRedirects.maxRedirects = 0;
    EXPECT_EQ(Fetch(noRedirects).failure, WebFailure::TooManyRedirects);
}

TEST_F(WebClientTest, CancelledRequestNeverCallsBack) {
    server_.Route("/country", LocalHttpServer::Answer(200, R"({"countryCode":"NO"})"));
    bool called = false;
    auto handle = client_.Get(LocalRequest(server_.Url("/country")), [&](const WebResponse&) { called = true; });
    // Cancelled before any frame has run, so the callback had no chance to be called earlier.
    handle.Cancel();
    EXPECT_FALSE(handle.IsPending());
    // Leaves time for the local answer to arrive, so a callback that survived the cancel would be
    // noticed.
    StepForAWhile();
    EXPECT_FALSE(called);
    EXPECT_EQ(client_.PendingCount(), 0u);
    handle.Cancel(); // harmless once gone
}

TEST_F(WebClientTest, RequestWhoseOwnerIsDestroyedIsCancelled) {
    server_.Route("/country", LocalHttpServer::Answer(200, R"({"countryCode":"NO"})"));
    server_.Route("/slow", LocalHttpServer::Stalled());
    Platform::SceneObject& owner = CreateObject("Country Lookup");
    Platform::SceneObject& survivor = CreateObject("Survivor");
    bool ownerCalled = false;
    bool survivorCalled = false;
    // The owner gets two requests: one that the server leaves hanging and one that it answers.
    // Destroying the owner must drop both, whether or not an answer is on its way.
    const auto stalled = client_.Get(LocalRequest(server_.Url("/slow")), Platform::Ref<Platform::Object>(&owner),
                                     [&](const WebResponse&) { ownerCalled = true; });
    client_.Get(LocalRequest(server_.Url("/country")), Platform::Ref<Platform::Object>(&owner),
                [&](const WebResponse&) { ownerCalled = true; });
    client_.Get(LocalRequest(server_.Url("/country")), Platform::Ref<Platform::Object>(&survivor),
                [&](const WebResponse&) { survivorCalled = true; });
    Step();
    GetEngine().DestroyImmediate(owner);

    // The survivor asks for the same route as the owner, so its callback shows that answers are
    // still delivered after the owner is gone. The further frames then give the owner's answer
    // time to show up.
    ASSERT_TRUE(TestSupport::PumpUntil([this] { Step(); }, [&] { return survivorCalled; }));
    StepForAWhile();
    EXPECT_FALSE(ownerCalled);
    EXPECT_FALSE(stalled.IsPending());
    // The stalled request would still be counted here if it had merely lost its callback.
    EXPECT_EQ(client_.PendingCount(), 0u);
}

TEST_F(WebClientTest, CallbackMayStartTheNextRequest) {
    server_.Route("/first", LocalHttpServer::Answer(200, "/second"));
    server_.Route("/second", LocalHttpServer::Answer(200, "done"));
    std::optional<WebResponse> second;
    // The first body is the path of the next request, so "/second" is fetched from inside the
    // first callback. The result lives in the test body because the inner callback runs after the
    // outer one has returned.
    client_.Get(LocalRequest(server_.Url("/first")), [&](const WebResponse& first) {
        client_.Get(LocalRequest(server_.Url(first.body)), [&](const WebResponse& response) { second = response; });
    });
    ASSERT_TRUE(TestSupport::PumpUntil([this] { Step(); }, [&] { return second.has_value(); }));
    EXPECT_EQ(second->body, "done");
}

TEST(WebClientLifetimeTest, DestroyingTheClientDropsItsRequestsWithoutCallingBack) {
    LocalHttpServer server;
    server.Route("/slow", LocalHttpServer::Stalled());
    bool called = false;
    // Declared outside the block so that it outlives the client; its calls below must work without
    // one.
    Platform::WebRequestHandle handle;
    {
        WebClient client;
        handle = client.Get(LocalRequest(server.Url("/slow")), [&](const WebResponse&) { called = true; });
        // Ten polls let the request get under way; the stalled route keeps it pending until the
        // client is destroyed.
        for (int i = 0; i < 10; ++i) client.Poll();
        EXPECT_TRUE(handle.IsPending());
    }
    EXPECT_FALSE(handle.IsPending());
    handle.Cancel();
    EXPECT_FALSE(called);
}

} // namespace
