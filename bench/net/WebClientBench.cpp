#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "AllocationCounter.h"
#include "LocalHttpServer.h"
#include "platform/net/JsonRecord.h"
#include "platform/net/WebClient.h"

namespace {

struct CountryModel {
    std::string country;
    std::string countryCode;
};

Platform::WebRequest LocalRequest(std::string url) {
    Platform::WebRequest request;
    request.url = std::move(url);
    request.proxy = "";
    return request;
}

// The per-frame cost of a client with nothing in flight: time and allocations.
void BM_WebClientIdlePoll(benchmark::State& state) {
    Platform::WebClient client;
    std::uint64_t allocations = 0;
    std::int64_t polls = 0;
    for (auto _ : state) {
        BenchSupport::AllocationScope scope;
        client.Poll();
        allocations += scope.Count();
        ++polls;
    }
    state.counters["allocs_per_poll"] = static_cast<double>(allocations) / static_cast<double>(polls);
}
BENCHMARK(BM_WebClientIdlePoll);

// One GET to a server on 127.0.0.1, polled without pause until its callback runs: the client's
// overhead per request (a real frame loop adds up to a frame of latency).
void BM_WebClientLocalGet(benchmark::State& state) {
    TestSupport::LocalHttpServer server;
    server.Route("/country", TestSupport::LocalHttpServer::Answer(200, R"({"country":"Norway","countryCode":"NO"})"));
    Platform::WebClient client;
    const std::string url = server.Url("/country");
    std::int64_t polls = 0;
    for (auto _ : state) {
        bool done = false;
        client.Get(LocalRequest(url), [&](const Platform::WebResponse& response) {
            done = true;
            benchmark::DoNotOptimize(response.body.size());
        });
        while (!done) {
            client.Poll();
            ++polls;
        }
    }
    state.counters["polls_per_request"] = static_cast<double>(polls) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WebClientLocalGet)->Unit(benchmark::kMicrosecond);

// Reading a lookup answer into a record.
void BM_ReadCountryRecord(benchmark::State& state) {
    const std::string body =
        R"({"status":"success","country":"Norway","countryCode":"NO","region":"03","city":"Oslo"})";
    for (auto _ : state) {
        const auto model = Platform::ReadJsonRecord<CountryModel>(
            body, "bench", Platform::JsonField("country", &CountryModel::country),
            Platform::JsonField("countryCode", &CountryModel::countryCode));
        benchmark::DoNotOptimize(model.countryCode.data());
    }
}
BENCHMARK(BM_ReadCountryRecord);

} // namespace
