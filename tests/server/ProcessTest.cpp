// tessarion-server as its own process: killed without warning, it keeps every command it answered.

#include "ServerHarness.h"

#include <csignal>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

namespace tessarion::server::test {
namespace {

/// tessarion-server in a child process; its first line tells the port it took.
class ServerProcess
{
public:
    // Returns only once the child has printed its first line or closed its output, so a test can
    // use port() right away. A child that ends without that line leaves the port at 0.
    explicit ServerProcess(const std::vector<std::string>& args)
    {
        int out[2];
        int err[2];
        if (pipe(out) != 0 || pipe(err) != 0)
            throw std::runtime_error("pipe");
        m_pid = fork();
        if (m_pid == 0) {
            dup2(out[1], STDOUT_FILENO);
            dup2(err[1], STDERR_FILENO);
            std::vector<char*> argv{const_cast<char*>(TESSARION_SERVER_PROGRAM)};
            for (const auto& a : args)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            // Reached only when execv failed. _exit skips the exit handlers and buffered output
            // the child inherited from the test program.
            _exit(127);
        }
        // The parent must drop its copies of the write ends, or reading would never meet end of
        // file after the child is gone and both fscanf and errors() would hang.
        close(out[1]);
        close(err[1]);
        m_out = fdopen(out[0], "r");
        m_err = fdopen(err[0], "r");
        if (std::fscanf(m_out, "listening on 127.0.0.1:%d", &m_port) != 1)
            m_port = 0;
    }
    ~ServerProcess()
    {
        // signal() and exitCode() set m_pid to 0 once the child is reaped, so only a child still
        // running is killed here.
        if (m_pid > 0)
            signal(SIGKILL);
        std::fclose(m_out);
        std::fclose(m_err);
    }

    int port() const { return m_port; }
    /// Sends the signal and returns the exit status as waitpid gives it.
    int signal(int sig)
    {
        kill(m_pid, sig);
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = 0;
        return status;
    }
    // Waits for the child to end by itself; -1 means a signal ended it.
    int exitCode()
    {
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Reads to end of file, so it returns only after the child has closed its error stream.
    // Assertions that stream it evaluate it only when they fail.
    std::string errors()
    {
        std::string text;
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, m_err))
            text += buffer;
        return text;
    }

private:
    pid_t m_pid = 0;
    FILE* m_out = nullptr;
    FILE* m_err = nullptr;
    int m_port = 0;
};

Fields withVersion(Fields fields, std::int64_t version)
{
    fields.emplace("dataVersion", std::to_string(version));
    fields.emplace("secret", "killed-server-player-01");
    return fields;
}

Fields purchaseFields()
{
    Fields fields = levels(1);
    fields.emplace("orderId", "sandbox-1");
    fields.emplace("itemId", "qx_30gems");
    return fields;
}

TEST(ServerProcess, KilledServerKeepsEverythingItAnswered)
{
    TempFolder data;
    // Both servers get the same arguments: port 0 lets the system pick a free port, and the shared
    // database path is what carries the data over.
    const std::vector<std::string> args = {"--port", "0", "--db", data.file("s.db"), "--stages", TESSARION_STAGES_DIR};
    Json::Value bought;
    std::int64_t version = 0;
    {
        ServerProcess server(args);
        ASSERT_GT(server.port(), 0) << server.errors();
        version = post(server.port(), "GetRawData", {{"type", "mission,reward"}})["dataVersion"].asInt64();
        ASSERT_EQ(post(server.port(), "RegisterMember", withVersion({{"nickname", "Kept"}}, version))["errorCode"], 0);
        post(server.port(), "StartGame", withVersion(levels(1), version));
        post(server.port(), "SetScore", withVersion({{"high", "777"}}, version));
        bought = post(server.port(), "SyncPurchaseInfo", withVersion(purchaseFields(), version));
        ASSERT_EQ(bought["errorCode"].asInt(), 0) << bought;
        // SIGKILL cannot be caught, so no shutdown code runs and whatever the second server finds
        // was stored before the kill.
        const int status = server.signal(SIGKILL);
        EXPECT_TRUE(WIFSIGNALED(status));
    }
    ServerProcess again(args);
    ASSERT_GT(again.port(), 0) << again.errors();
    EXPECT_EQ(post(again.port(), "GetRankings", withVersion({{"type", "2"}}, version))["body"]["myScore"].asInt(), 777);
    // The order is sent a second time, and the whole reply must equal the one given before the
    // kill.
    EXPECT_EQ(post(again.port(), "SyncPurchaseInfo", withVersion(purchaseFields(), version)), bought);
    EXPECT_EQ(post(again.port(), "StartGame", withVersion(levels(1), version))["body"]["stats"]["nickname"], "Kept");
    const int status = again.signal(SIGTERM);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a stop signal ends it cleanly";
}

TEST(ServerProcess, RefusesToStartOnABrokenTable)
{
    TempFolder stages;
    stages.write("classic.tsv", "mode\tstage\tmoves\ttargets\tgem\n");
    // The second line has two of the eight columns the header names, and the error must point at
    // that line.
    stages.write("quest.tsv", "stage\tlimit\tstars\tgoal1\tgoal2\ttarget\tgem\tgold\n1\tmoves\n");
    stages.write("rewards.tsv", "day\treward\tamount\n1\tgold\t5\n");
    ServerProcess server({"--port", "0", "--db", stages.file("s.db"), "--stages", stages.path()});
    EXPECT_EQ(server.port(), 0);
    EXPECT_EQ(server.exitCode(), 1);
    EXPECT_NE(server.errors().find("quest.tsv line 2"), std::string::npos);
}

} // namespace
} // namespace tessarion::server::test
