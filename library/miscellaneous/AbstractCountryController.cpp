/*
 * Settles a promise with a country code, taken from the subclass's store or from a single web
 * request. The first frame starts a routine that resolves at once from a stored code, or sends the
 * request and waits for its callback. The response then passes three checks in turn: the request's
 * success, the JSON, the form of the code. A failed check ends in a logged rejection, while a good
 * code is stored first and resolved after.
 */
#include "library/miscellaneous/AbstractCountryController.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>

#include "library/debug/DebugTools.h"
#include "platform/core/Engine.h"
#include "platform/net/JsonError.h"
#include "platform/net/JsonRecord.h"
#include "platform/net/WebClient.h"

namespace Vornkit::Assembly::Miscellaneous::Controller {

using Debug::DebugTools;

namespace {

// Zero and negative times are raised to 1 ms; 2.5 seconds becomes 2500 ms, and any fraction of a
// millisecond is cut off.
std::chrono::milliseconds Milliseconds(float seconds) {
    return std::chrono::milliseconds(static_cast<std::int64_t>(std::max(seconds, 0.001f) * 1000.0f));
}

// "US" and "us" pass, "USA" and "U1" do not. The casts are needed because std::isalpha is
// undefined for negative char values, which bytes above 127 can be.
bool IsCountryCode(const std::string& code) {
    return code.size() == 2 && std::isalpha(static_cast<unsigned char>(code[0])) &&
           std::isalpha(static_cast<unsigned char>(code[1]));
}

// Cancels the request when the lookup ends in any way, the routine's destruction included.
struct RequestRelease {
    Platform::WebRequestHandle handle;
    ~RequestRelease() { handle.Cancel(); }
};

} // namespace

void AbstractCountryController::OnFirstFrame() { StartRoutine(LookUp()); }

Platform::Routine AbstractCountryController::LookUp() {
    const std::string stored = CountryCodePersistent();
    // A stored code is used as it stands and ends the routine before any request is built.
    if (!stored.empty()) {
        countryCode_.Resolve(stored);
        co_return;
    }

    Platform::WebRequest request;
    request.url = settings_.endpoint;
    request.connectTimeout = Milliseconds(settings_.connectTimeoutSeconds);
    request.totalTimeout = Milliseconds(settings_.timeoutSeconds);
    // Shared with the callback, which may outlive this routine when the object is deactivated.
    auto answer = std::make_shared<std::optional<Platform::WebResponse>>();
    RequestRelease release{
        GetEngine().GetSystem<Platform::WebClient>().Get(std::move(request), Platform::Ref<Platform::Object>(this),
                                                         [answer](const Platform::WebResponse& r) { *answer = r; })};
    // The callback fills the shared optional, and this condition only looks at it, so the routine
    // stays suspended until an answer, good or bad, has arrived.
    auto answered = Platform::WaitUntil{[answer] { return answer->has_value(); }};
    co_await answered;
    // The first dereference opens the shared pointer, the second the optional, which holds a value
    // once the wait is over.
    Conclude(**answer);
}

void AbstractCountryController::Conclude(const Platform::WebResponse& response) {
    if (!response.Succeeded()) {
        Fail(response.error);
        return;
    }
    CountryModel model;
    // A parse error is turned into a rejection here; otherwise it would leave the routine as an
    // exception and the promise would stay pending.
    try {
        model = Platform::ReadJsonRecord<CountryModel>(response.body, response.url,
                                                       Platform::JsonField("country", &CountryModel::country),
                                                       Platform::JsonField("countryCode", &CountryModel::countryCode));
    } catch (const Platform::JsonError& error) {
        Fail(error.what());
        return;
    }
    // Well-formed JSON can still carry an empty or overlong code. Checking before the store keeps
    // such a code from being reused on later runs.
    if (!IsCountryCode(model.countryCode)) {
        Fail("GET " + response.url + " answered without a two-letter countryCode");
        return;
    }
    DebugTools::Log(*this, "Country is " + model.country + " (" + model.countryCode + ")");
    SetCountryCodePersistent(model.countryCode);
    countryCode_.Resolve(model.countryCode);
}

void AbstractCountryController::Fail(const std::string& error) {
    GetEngine().GetLog().Warning(error, &Owner());
    countryCode_.Reject(std::runtime_error(error));
}

} // namespace Vornkit::Assembly::Miscellaneous::Controller
