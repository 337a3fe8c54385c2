#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "StoreFixture.h"
#include "platform/core/Random.h"

namespace {

// Every flushed state is a counter c and entries derived from it, spread over several pages, with
// one key that exists only for odd counters: a state mixed from two flushes, or half of one, does
// not pass Verify.
constexpr int kIntKeys = 40;
constexpr int kTextKeys = 20;

std::string IntKey(int i) { return "int " + std::to_string(i); }
std::string TextKey(int i) { return "text " + std::to_string(i); }
std::string Text(int counter, int i) {
    return std::to_string(counter) + "/" + std::to_string(i) +
           std::string(150, static_cast<char>('a' + (counter + i) % 26));
}

void WriteState(Platform::KeyValueStore& store, int counter) {
    store.SetInt("counter", counter);
    for (int i = 0; i < kIntKeys; ++i) store.SetInt(IntKey(i), counter * 1000 + i);
    for (int i = 0; i < kTextKeys; ++i) store.SetString(TextKey(i), Text(counter, i));
    store.SetFloat("half", static_cast<float>(counter) * 0.5f);
    if (counter % 2 == 1)
        store.SetInt("odd", counter);
    else
        store.DeleteKey("odd");
}

// The counter of a whole state, or a description of what is torn.
testing::AssertionResult Verify(Platform::KeyValueStore& store, int& counter) {
    counter = store.GetInt("counter", -1);
    if (counter < 0) return testing::AssertionFailure() << "no counter";
    for (int i = 0; i < kIntKeys; ++i) {
        if (store.GetInt(IntKey(i), -1) != counter * 1000 + i)
            return testing::AssertionFailure() << IntKey(i) << " of another state than " << counter;
    }
    for (int i = 0; i < kTextKeys; ++i) {
        if (store.GetString(TextKey(i)) != Text(counter, i))
            return testing::AssertionFailure() << TextKey(i) << " of another state than " << counter;
    }
    if (store.GetFloat("half", -1.0f) != static_cast<float>(counter) * 0.5f)
        return testing::AssertionFailure() << "half of another state";
    if (store.HasKey("odd") != (counter % 2 == 1))
        return testing::AssertionFailure() << "odd marker of another state than " << counter;
    const std::size_t expected = 2 + kIntKeys + kTextKeys + (counter % 2 == 1 ? 1 : 0);
    if (store.Count() != expected)
        return testing::AssertionFailure() << store.Count() << " keys, expected " << expected;
    return testing::AssertionSuccess();
}

// Flushes state after state, reporting each counter once its flush has returned.
[[noreturn]] void FlushForever(const std::filesystem::path& path, int reportFd) {
    try {
        Platform::Log log(false);
        Platform::KeyValueStore store(path, log);
        for (int counter = store.GetInt("counter") + 1;; ++counter) {
            WriteState(store, counter);
            store.FlushAndWait();
            if (::write(reportFd, &counter, sizeof counter) != sizeof counter) ::_exit(3);
        }
    } catch (...) {
        ::_exit(2);
    }
}

// The highest counter the child reported, or `previous` when it reported none.
int LastReported(int fd, int previous) {
    int counter = 0;
    while (::read(fd, &counter, sizeof counter) == sizeof counter) previous = counter;
    return previous;
}

// Makes sure no writer outlives a failed assertion.
struct ChildGuard {
    pid_t pid = -1;
    ~ChildGuard() {
        if (pid <= 0) return;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
};

using StoreKillTest = TestSupport::StoreFixture;

TEST_F(StoreKillTest, AKillAtAnyMomentLeavesExactlyTheLastFlushedState) {
    constexpr int kKills = 200;
    Platform::Random random(20261223);
    WriteState(Store(), 0);
    Store().Flush();
    int committed = 0;

    for (int kill = 0; kill < kKills; ++kill) {
        // No connection may cross the fork.
        CloseStore();
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            FlushForever(StorePath(), pipeFds[1]);
        }
        ChildGuard guard{child};
        ::close(pipeFds[1]);

        // Half the kills land while the child is flushing, the others anywhere from its start on
        // (opening, recovering the log, flushing).
        int maxDelayUs = 6000;
        if (kill % 2 == 0) {
            maxDelayUs = 3000;
            int first = 0;
            ASSERT_EQ(::read(pipeFds[0], &first, sizeof first), static_cast<ssize_t>(sizeof first))
                << "the child died before its first flush";
            committed = first;
        }
        ::usleep(static_cast<useconds_t>(random.Next(0, maxDelayUs)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        guard.pid = -1;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child ended on its own, status " << status;
        ::fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);
        const int reported = LastReported(pipeFds[0], committed);
        ::close(pipeFds[0]);

        int found = -1;
        ASSERT_TRUE(Verify(Reopen(), found)) << "after kill " << kill;
        // A flush that returned is kept; the one in flight may have committed or not.
        ASSERT_TRUE(found == reported || found == reported + 1)
            << "kill " << kill << ": found " << found << ", last reported " << reported;
        committed = found;
    }
    EXPECT_TRUE(LogEntries().empty());
}

} // namespace
