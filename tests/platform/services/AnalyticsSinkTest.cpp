/*
 * Drives the analytics sink through the engine's shared instance and through sinks built directly
 * on a path, then compares two views of the same events: the list kept in memory and the
 * JSON-lines file read back from disk. The file is read while the engine's sink is still alive, so
 * a tracked event has to be on disk by the time the call returns. A session id and a sequence
 * number tie a line to its run and its place in it.
 */
#include <gmock/gmock.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "platform/core/Application.h"
#include "platform/services/AnalyticsSink.h"

namespace {

using nlohmann::json;
using Platform::AnalyticsSink;
using Platform::ProgressionStatus;
using testing::HasSubstr;

// Splits at '\n' alone, and binary mode keeps any '\r' in the text, so a raw line feed inside an
// event would show up as an extra line. The file's closing newline adds no empty entry, and a file
// that can't be opened gives an empty list.
std::vector<std::string> JsonlLines(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class AnalyticsSinkTest : public TestSupport::EngineFixture {
protected:
    AnalyticsSink& Sink() { return AnalyticsSink::Of(GetEngine()); }
};

TEST_F(AnalyticsSinkTest, EachEventIsKeptAndWrittenAsOneJsonLine) {
    // Twelve steps of 0.25 s put the clock at 3.0 s, the "time" that the expected lines below
    // carry.
    Step(12, 0.25f);
    Sink().TrackProgression(ProgressionStatus::Start, {"1.2.0", "i_007_Level_5"});
    Sink().TrackCustomEvent("coins_earned", {{"amount", 25}, {"source", "table"}, {"zones", {1, 2}}});
    Sink().TrackCustomEvent("tutorial_done");
    Sink().TrackProgression(ProgressionStatus::Complete, {"1.2.0", "i_007_Level_5"});
    Sink().TrackProgression(ProgressionStatus::Fail, {"1.2.0", "i_008_Level_6"});

    const auto& events = Sink().Events();
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].status, ProgressionStatus::Start);
    EXPECT_THAT(events[0].levels, testing::ElementsAre("1.2.0", "i_007_Level_5"));
    EXPECT_DOUBLE_EQ(events[0].realTime, GetEngine().GetTime().RealTimeSinceStartup());
    EXPECT_EQ(events[1].name, "coins_earned");
    EXPECT_EQ(events[1].properties->at("amount"), 25);
    // An event tracked without properties holds an empty object, not null, and is written as
    // "properties":{}.
    EXPECT_EQ(*events[2].properties, json::object());

    const auto lines = JsonlLines(GetEngine().GetApplication().UserDataFolder() / "analytics.jsonl");
    ASSERT_EQ(lines.size(), events.size());
    // Comparing parsed values leaves key order and spacing in the file free to change.
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(json::parse(lines[i]), events[i].ToJson()) << lines[i];
    // The session id differs from run to run, so the expected text is built around the one this
    // sink reports.
    const std::string session = Sink().SessionId();
    EXPECT_EQ(json::parse(lines[0]), json::parse(R"({"session":")" + session +
                                                 R"(","seq":1,"time":3.0,"type":"progression","status":"start",)"
                                                 R"("levels":["1.2.0","i_007_Level_5"]})"));
    EXPECT_EQ(json::parse(lines[2]),
              json::parse(R"({"session":")" + session +
                          R"(","seq":3,"time":3.0,"type":"custom","name":"tutorial_done","properties":{}})"));
    EXPECT_EQ(json::parse(lines[3])["status"], "complete");
    EXPECT_EQ(json::parse(lines[4])["status"], "fail");
}

TEST_F(AnalyticsSinkTest, AwkwardTextsStayOnOneLineEach) {
    Sink().TrackCustomEvent("line\nbreak \"quoted\"", {{"key\r\n", "value\n"}});
    // The explicit length 10 carries the text past its embedded NUL, where a plain C string would
    // end after "nul". The bytes ff, fe and the lone c3 can't be UTF-8 by themselves.
    Sink().TrackCustomEvent("not utf-8 \xff\xfe", {{"\xc3", std::string("nul\0inside", 10)}});
    Sink().TrackProgression(ProgressionStatus::Start, {"", "\xe2\x82"});

    const auto lines = JsonlLines(GetEngine().GetApplication().UserDataFolder() / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(json::parse(lines[0])["name"], "line\nbreak \"quoted\"");
    EXPECT_EQ(json::parse(lines[0])["properties"]["key\r\n"], "value\n");
    // Each invalid byte becomes U+FFFD, which is ef bf bd in UTF-8, so ff fe turns into two of
    // them. Property keys are treated the same way as names.
    EXPECT_EQ(json::parse(lines[1])["name"], "not utf-8 \xef\xbf\xbd\xef\xbf\xbd");
    EXPECT_EQ(json::parse(lines[1])["properties"]["\xef\xbf\xbd"], std::string("nul\0inside", 10));
    // In memory the texts stay as they were given.
    EXPECT_EQ(Sink().Events()[1].name, "not utf-8 \xff\xfe");
}

TEST_F(AnalyticsSinkTest, ALaterRunAppendsToTheFileUnderASessionOfItsOwn) {
    const auto path = TempPath() / "analytics.jsonl";
    Platform::Log log(false);
    std::string firstSession;
    {
        // The scope ends the first sink before the second opens the same path, as two runs one
        // after the other would.
        AnalyticsSink first(path, log);
        first.TrackCustomEvent("first run");
        first.TrackCustomEvent("first run again");
        firstSession = first.SessionId();
    }
    AnalyticsSink second(path, log);
    second.TrackCustomEvent("second run");
    // The second sink doesn't load the two older lines into memory, and its sequence starts again
    // at 1, so a line is identified by session and sequence together.
    EXPECT_EQ(second.Events().size(), 1u);
    EXPECT_THAT(firstSession, testing::MatchesRegex("[0-9a-f]{16}"));
    EXPECT_NE(second.SessionId(), firstSession);

    const auto lines = JsonlLines(path);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(json::parse(lines[0])["name"], "first run");
    EXPECT_EQ(json::parse(lines[1])["session"], firstSession);
    EXPECT_EQ(json::parse(lines[2])["name"], "second run");
    EXPECT_EQ(json::parse(lines[2])["session"], second.SessionId());
    EXPECT_EQ(json::parse(lines[2])["seq"], 1);
}

TEST_F(AnalyticsSinkTest, MemoryKeepsOnlyTheLatestEventsWhileTheFileKeepsThemAll) {
    // Three full windows plus five: with N kept events, 3N + 5 are sent, and memory must end up
    // holding numbers 2N + 6 to 3N + 5.
    const std::size_t sent = AnalyticsSink::kKeptEvents * 3 + 5;
    for (std::size_t i = 1; i <= sent; ++i) Sink().TrackCustomEvent("event", {{"i", i}});
    const auto& events = Sink().Events();
    ASSERT_EQ(events.size(), AnalyticsSink::kKeptEvents);
    EXPECT_EQ(events.front().sequence, sent - AnalyticsSink::kKeptEvents + 1);
    EXPECT_EQ(events.back().sequence, sent);
    EXPECT_EQ(events.back().properties->at("i"), sent);
    const auto lines = JsonlLines(Sink().FilePath());
    ASSERT_EQ(lines.size(), sent);
    EXPECT_EQ(json::parse(lines.front())["seq"], 1);
}

TEST_F(AnalyticsSinkTest, AFileThatCannotBeWrittenIsReportedOnceAndEventsStayInMemory) {
    // The parent folder is never created, so the file can't be opened. The sink gets the engine's
    // log because LogEntries() reads from there.
    const auto path = TempPath() / "missing folder" / "analytics.jsonl";
    AnalyticsSink sink(path, GetEngine().GetLog());
    sink.TrackProgression(ProgressionStatus::Start, {"1.0", "Level_1"});
    sink.TrackProgression(ProgressionStatus::Complete, {"1.0", "Level_1"});
    EXPECT_EQ(sink.Events().size(), 2u);
    // Two events fail to reach the file, yet only one error is logged.
    ASSERT_EQ(LogEntries().size(), 1u);
    EXPECT_EQ(LogEntries()[0].level, Platform::LogLevel::Error);
    EXPECT_THAT(LogEntries()[0].message, HasSubstr("'" + path.string() + "'"));
}

TEST_F(AnalyticsSinkTest, TheEngineHasOneSinkThatWritesOnlyOnceAnEventComes) {
    AnalyticsSink& sink = Sink();
    EXPECT_EQ(&Sink(), &sink);
    EXPECT_EQ(sink.FilePath(), GetEngine().GetApplication().UserDataFolder() / "analytics.jsonl");
    // Asking for the sink or its path leaves the disk untouched; the first tracked event creates
    // the file.
    EXPECT_FALSE(std::filesystem::exists(sink.FilePath()));
    sink.TrackCustomEvent("opened");
    EXPECT_TRUE(std::filesystem::exists(sink.FilePath()));
}

} // namespace
