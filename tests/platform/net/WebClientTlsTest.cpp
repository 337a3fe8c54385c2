/*
 * Checks that the web client refuses a server whose certificate nobody vouches for. The test looks
 * for the openssl program, has it make a key and certificate in a temporary folder, and runs it as
 * an HTTPS server in a child process. Once the port accepts connections, a client without an
 * engine is polled until its callback reports the failure. Without openssl the test is skipped.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "LocalHttpServer.h"
#include "TempFolder.h"
#include "WebClientTestSupport.h"
#include "platform/net/WebClient.h"

// POSIX leaves it to the program to declare this variable; the children inherit the environment
// through it.
extern char** environ;

namespace {

using Platform::WebFailure;
using Platform::WebResponse;

// Walks PATH and returns the first executable match. With "/usr/bin:/bin" the first part is [0, 8)
// and the second [9, 13); start then becomes 14, past the size of 13, and the loop ends.
std::optional<std::filesystem::path> FindOpenssl() {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= folders.size()) {
        // The last folder has no colon after it, so find returns npos. Clamping it to the size
        // keeps end + 1 from wrapping to 0 and starting over.
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const std::filesystem::path candidate = std::filesystem::path(folders.substr(start, end - start)) / "openssl";
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return std::nullopt;
}

// Runs a program with arguments; returns its pid, or -1.
pid_t Spawn(const std::filesystem::path& program, const std::vector<std::string>& arguments) {
    // posix_spawn wants writable, null-terminated strings and a null pointer at the end. The
    // pointers refer into name and copies, which must stay unchanged until the spawn.
    std::vector<char*> argv;
    std::string name = program.string();
    argv.push_back(name.data());
    std::vector<std::string> copies = arguments;
    for (std::string& argument : copies) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    // The result is an error number, 0 for success. The program path is used as it is, without a
    // PATH search.
    const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

// Blocks until the child ends and gives its exit code, or -1 when a signal ended it.
int WaitFor(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// `openssl s_server` with a certificate made for the test, ended with the test.
class SelfSignedServer {
public:
    SelfSignedServer(const std::filesystem::path& openssl, const std::filesystem::path& folder) {
        const std::string key = (folder / "key.pem").string();
        const std::string cert = (folder / "cert.pem").string();
        const pid_t maker =
            Spawn(openssl, {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert, "-days", "1",
                            "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
        // Leaving here keeps pid_ at -1, which Running reports as false and the destructor skips.
        if (maker < 0 || WaitFor(maker) != 0) return;
        port_ = TestSupport::LocalHttpServer::UnusedPort();
        pid_ = Spawn(openssl, {"s_server", "-accept", "127.0.0.1:" + std::to_string(port_), "-cert", cert, "-key", key,
                               "-www", "-quiet"});
        // A successful spawn does not mean that the server is listening yet, so the port is tried
        // every 20 ms for up to 10 seconds.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (pid_ > 0 && !TestSupport::LocalHttpServer::Accepts(port_) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ~SelfSignedServer() {
        // The guard matters: kill with -1 would signal every process the user may signal, and with
        // 0 the test's own process group.
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        // Collects the ended child, which would otherwise stay behind as a zombie.
        WaitFor(pid_);
    }

    bool Running() const { return pid_ > 0 && TestSupport::LocalHttpServer::Accepts(port_); }
    int Port() const { return port_; }

private:
    pid_t pid_ = -1;
    int port_ = 0;
};

TEST(WebClientTlsTest, SelfSignedCertificateIsRefused) {
    const auto openssl = FindOpenssl();
    if (!openssl) GTEST_SKIP() << "openssl is not installed";
    // Declared before the server, so the folder is removed only after the server has stopped.
    TestSupport::TempFolder folder;
    SelfSignedServer server(*openssl, folder.Path());
    ASSERT_TRUE(server.Running()) << "openssl s_server did not start";

    Platform::WebClient client;
    const std::string url = "https://127.0.0.1:" + std::to_string(server.Port()) + "/";
    std::optional<WebResponse> result;
    client.Get(TestSupport::LocalRequest(url), [&](const WebResponse& response) { result = response; });
    ASSERT_TRUE(TestSupport::PumpUntil([&] { client.Poll(); }, [&] { return result.has_value(); }));
    EXPECT_EQ(result->failure, WebFailure::Tls) << result->error;
    // The handshake fails before any HTTP is exchanged, so there is no status.
    EXPECT_EQ(result->statusCode, 0);
    EXPECT_EQ(result->error.rfind("GET " + url + " failed: ", 0), 0u) << result->error;
    EXPECT_NE(result->error.find("certificate"), std::string::npos) << result->error;
}

} // namespace
