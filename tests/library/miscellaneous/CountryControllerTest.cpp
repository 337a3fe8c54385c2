/*
 * Tests a component that finds a country code, from its store if one is kept there and otherwise
 * by an HTTP request, and hands it out as a promise. The tests point it at a local server whose
 * routes answer well, badly or not at all, and then step frames until the promise settles. The
 * code is kept in the engine's key-value store, so a test can plant one beforehand or read what a
 * lookup left. A failure must show both in the promise and in the log.
 */
#include <gmock/gmock.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "EngineFixture.h"
#include "LocalHttpServer.h"
#include "ParsedJson.h"
#include "library/miscellaneous/AbstractCountryController.h"
#include "platform/core/FieldReader.h"
#include "platform/core/SceneObject.h"
#include "platform/promise/Promises.h"
#include "platform/storage/KeyValueStore.h"

namespace {

using Platform::KeyValueStore;
using Platform::LogLevel;
using testing::HasSubstr;
using TestSupport::LocalHttpServer;
using Vornkit::Assembly::Miscellaneous::Controller::AbstractCountryController;
using Vornkit::Assembly::Miscellaneous::Controller::CountryLookupSettings;

// Shared by the controller below and the tests, which plant and read the code under the same key.
constexpr const char* kStoredKey = "CountryCode";

// Keeps the code in the engine's key-value store.
class StoredCountryController : public AbstractCountryController {
protected:
    std::string CountryCodePersistent() const override { return KeyValueStore::Of(GetEngine()).GetString(kStoredKey); }
    void SetCountryCodePersistent(const std::string& code) override {
        KeyValueStore::Of(GetEngine()).SetString(kStoredKey, code);
    }
};

class CountryControllerTest : public TestSupport::EngineFixture {
protected:
    CountryControllerTest() {
        // The local server must be reached directly, whatever proxy the machine names.
        ::setenv("NO_PROXY", "127.0.0.1", 1);
        ::setenv("no_proxy", "127.0.0.1", 1);
    }

    StoredCountryController& MakeController(const std::string& endpoint) {
        // The component is added uncreated so that its settings are in place before creation. The
        // limits of 1 s let the stalled route fail soon, well inside the 10 s that
        // StepUntilSettled allows.
        auto& controller = CreateObject("Country").AddUncreatedComponent<StoredCountryController>();
        CountryLookupSettings settings;
        settings.endpoint = endpoint;
        settings.connectTimeoutSeconds = 1.0f;
        settings.timeoutSeconds = 1.0f;
        controller.SetSettings(settings);
        GetEngine().CreateComponent(controller);
        return controller;
    }

    // Frames with short real pauses until the lookup has settled, within a generous limit.
    void StepUntilSettled(const AbstractCountryController& controller) {
        // The limit uses real time because the request does too, however much engine time the
        // frames add. The loop can also end at the deadline, so the assertion below tells the two
        // cases apart. That assertion leaves only this helper, not the calling test, so callers
        // check the promise's state themselves.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (controller.CountryCode().IsPending() && std::chrono::steady_clock::now() < deadline) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_FALSE(controller.CountryCode().IsPending()) << "the lookup never ended";
    }

    std::string Stored() { return KeyValueStore::Of(GetEngine()).GetString(kStoredKey); }

    LocalHttpServer server;
};

TEST_F(CountryControllerTest, AGoodAnswerIsLoggedStoredAndResolvesTheCode) {
    server.Route("/json",
                 LocalHttpServer::Answer(200, R"({"status":"success","country":"Norway","countryCode":"NO"})"));
    auto& controller = MakeController(server.Url("/json"));
    // No frame has run since the controller was created, so the promise cannot have settled yet.
    EXPECT_TRUE(controller.CountryCode().IsPending());
    StepUntilSettled(controller);

    ASSERT_TRUE(controller.CountryCode().IsResolved());
    controller.CountryCode().Then([](const std::string& code) { EXPECT_EQ(code, "NO"); });
    EXPECT_EQ(Stored(), "NO");
    // The log must hold this one line and no other; its prefix is the name of the concrete class,
    // not of the abstract base.
    EXPECT_THAT(LogMessages(), testing::ElementsAre("[StoredCountryController] Country is Norway (NO)"));
    EXPECT_EQ(server.RequestCount("/json"), 1);
}

TEST_F(CountryControllerTest, AStoredCodeResolvesOnTheFirstFrameWithoutARequest) {
    server.Route("/json", LocalHttpServer::Answer(200, R"({"country":"Norway","countryCode":"NO"})"));
    // The stored code differs from the one the server would send, so the result shows which source
    // was used. It must be there before the controller's first frame.
    KeyValueStore::Of(GetEngine()).SetString(kStoredKey, "DE");
    auto& controller = MakeController(server.Url("/json"));
    Step();
    ASSERT_TRUE(controller.CountryCode().IsResolved());
    controller.CountryCode().Then([](const std::string& code) { EXPECT_EQ(code, "DE"); });
    // At least 20 × 2 = 40 ms of real time gives a request, had one been sent, the chance to
    // arrive and be counted.
    for (int i = 0; i < 20; ++i) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(server.RequestCount("/json"), 0);
    EXPECT_TRUE(LogMessages().empty());
}

TEST_F(CountryControllerTest, EveryFailureIsWarnedRejectedWithTheSameTextAndStoresNothing) {
    server.Route("/missing", LocalHttpServer::Answer(404, R"({"message":"no such page"})"));
    server.Route("/garbage", LocalHttpServer::Answer(200, "<html>not json</html>"));
    server.Route("/failed", LocalHttpServer::Answer(200, R"({"status":"fail","message":"reserved range"})"));
    server.Route("/typed", LocalHttpServer::Answer(200, R"({"country":"Norway","countryCode":47})"));
    server.Route("/stall", LocalHttpServer::Stalled());
    struct Case {
        std::string url;
        std::string cause;
    };
    // Nothing answers at this address, so the connection itself fails and the error is expected to
    // name the host.
    const std::string closedPort = "http://127.0.0.1:" + std::to_string(LocalHttpServer::UnusedPort()) + "/json";
    for (const Case& c :
         {Case{server.Url("/missing"), "HTTP 404"}, Case{server.Url("/garbage"), "not readable JSON"},
          Case{server.Url("/failed"), "two-letter countryCode"}, Case{server.Url("/typed"), "countryCode"},
          Case{server.Url("/stall"), "imeout"}, Case{closedPort, "127.0.0.1"}}) {
        // Clearing the log for each case makes the single entry below belong to that case. In the
        // list, "imeout" lacks its first letter so that either capitalisation matches, and
        // "/failed" and "/typed" answer 200, so it is the check of countryCode that turns them
        // down.
        ClearLog();
        auto& controller = MakeController(c.url);
        StepUntilSettled(controller);
        ASSERT_TRUE(controller.CountryCode().IsRejected()) << c.url;
        const std::string message = Platform::Promises::ExceptionMessage(controller.CountryCode().Error());
        EXPECT_THAT(message, HasSubstr(c.cause)) << c.url;
        ASSERT_EQ(LogEntries().size(), 1u) << c.url;
        EXPECT_EQ(LogEntries()[0].level, LogLevel::Warning);
        EXPECT_EQ(LogEntries()[0].message, message);
        EXPECT_EQ(Stored(), "") << c.url;
    }
    // No retry within the run.
    for (int i = 0; i < 20; ++i) Step();
    // The controller for this route has lived through all the later cases and the extra frames,
    // and must still have asked just once.
    EXPECT_EQ(server.RequestCount("/missing"), 1);
}

TEST_F(CountryControllerTest, TheEndpointIsASettingReadFromData) {
    EXPECT_EQ(CountryLookupSettings{}.endpoint, "http://ip-api.com/json");
    // The controller is neither created nor stepped, so reading its fields sends no request to the
    // address in the data.
    auto& controller = CreateObject("Country").AddUncreatedComponent<StoredCountryController>();
    const auto json =
        TestSupport::ParsedJson(R"({"settings": {"endpoint": "https://geo.example.org/json", "timeoutSeconds": 5}})");
    Platform::FieldReader fields(*json, "Startup.json", "$.objects[0].components[0].fields", nullptr);
    controller.ReadFields(fields);
    fields.RejectUnread();
    EXPECT_EQ(controller.Settings().endpoint, "https://geo.example.org/json");
    EXPECT_FLOAT_EQ(controller.Settings().timeoutSeconds, 5.0f);
    // This key is absent from the JSON, so the field keeps its default.
    EXPECT_FLOAT_EQ(controller.Settings().connectTimeoutSeconds, 10.0f);
}

TEST_F(CountryControllerTest, ALookupWhoseObjectGoesIsCancelledAndStaysPending) {
    server.Route("/stall", LocalHttpServer::Stalled());
    auto& controller = MakeController(server.Url("/stall"));
    // The promise is copied because the controller is destroyed below and can no longer be asked
    // for it.
    const auto code = controller.CountryCode();
    Step();
    GetEngine().DestroyImmediate(controller.Owner());
    for (int i = 0; i < 20; ++i) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(code.IsPending());
    EXPECT_TRUE(LogMessages().empty());
}

} // namespace
