// The hardware report against a server on 127.0.0.1 the test starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Core/Web/WWW.h"
#include "Runtime/Player/CommandLine.h"
#include "Runtime/Player/HardwareStatistics.h"
#include "tests/Runtime/Core/Web/WebTestSupport.h"
#include "tests/Runtime/Player/PlayerTestSupport.h"

namespace {

void Facts(HardwareReportFacts& facts) {
    facts.os = "Host OS 1/2";
    facts.cpu = "caf\xc3\xa9 cpu";
    facts.cpuCount = 4;
    facts.ram = 2048;
    facts.uuid = "device-id";
    facts.model = "model1";
}

class HardwareReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        playertest::Platform().defaults.erase("StatsDone");
        m_Server.Set("/hwreport.cgi", webtest::ToBytes("ignored"));
        SetHardwareReportConfig({m_Server.URL("/hwreport.cgi"), "report-key"});
        SetHardwareFactsProvider(&Facts);
    }
    void TearDown() override {
        ReleaseHardwareStatsRequest();
        SetHardwareReportConfig({});
        SetHardwareFactsProvider(nullptr);
        playertest::Platform().defaults.erase("StatsDone");
        ParseCommandLine(0, nullptr);
    }
    // The requests the server took, after the held one ended (bounded).
    std::vector<webtest::TestServer::Request> Sent() {
        if (WWW* www = GetHardwareStatsRequest()) m_Frames.RunUntil([&] { return www->IsDownloadDone(); }, 500);
        return m_Server.Requests();
    }
    webtest::TestServer m_Server;
    webtest::FrameDriver m_Frames;
};

TEST_F(HardwareReportTest, SendsOnePostOnceAndCleanUpDropsTheRequest) {
    SendHardwareStatistics();
    ASSERT_NE(GetHardwareStatsRequest(), nullptr);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    const std::string& body = sent[0].body;
    EXPECT_EQ(body.rfind("os=Host+OS+1%2f2&cpu=caf%c3%a9+cpu&", 0), 0u) << body;
    EXPECT_NE(body.find("&cpucount=4&ram=2048&"), std::string::npos);
    EXPECT_NE(body.find("&uuid=device-id&model=model1&orvan=4.7.2f1&build="), std::string::npos);
    EXPECT_EQ(body.back() != '&', true);
    EXPECT_EQ(sent[0].headers.find("Content-Type")->second, "application/x-www-form-urlencoded");
    EXPECT_TRUE(GetPreferenceBool("StatsDone", false));

    SendHardwareStatistics();
    EXPECT_EQ(Sent().size(), 1u);

    ReleaseHardwareStatsRequest();
    EXPECT_EQ(GetHardwareStatsRequest(), nullptr);
}

TEST_F(HardwareReportTest, NonInteractiveRunsAndMissingConfigurationSendNothing) {
    struct Case {
        const char* option;
        HardwareReportConfig config;
    } cases[] = {
        {"-batchmode", {"x", "k"}},
        {"-automated", {"x", "k"}},
        {nullptr, {"", "k"}},
        {nullptr, {"x", ""}},
    };
    for (const Case& c : cases) {
        std::string program = "player", option = c.option ? c.option : "";
        std::vector<char*> argv{program.data()};
        if (c.option) argv.push_back(option.data());
        ParseCommandLine(int(argv.size()), argv.data());
        SetHardwareReportConfig({c.config.address.empty() ? "" : m_Server.URL("/hwreport.cgi"), c.config.key});
        SendHardwareStatistics();
        EXPECT_EQ(GetHardwareStatsRequest(), nullptr) << option;
        EXPECT_EQ(playertest::Platform().defaults.count("StatsDone"), 0u) << option;
    }
    EXPECT_TRUE(m_Server.Requests().empty());
}

TEST(HardwareReportBody, ValuesAreEscapedAndTheDriverLeavesTheVersion) {
    HardwareReportFacts facts;
    facts.screenWidth = 640;
    facts.screenHeight = 1136;
    facts.gfxVersion = "OpenGL ES 2.0 Mesa 22";
    facts.gfxDriver = "Mesa 22";
    facts.build = "1.0";
    std::string body = BuildHardwareReportBody(facts, "k");
    EXPECT_NE(body.find("&screen=640+x+1136&"), std::string::npos);
    EXPECT_NE(body.find("&gfxversion=OpenGL+ES+2.0&gfxdriver=Mesa+22&"), std::string::npos);
    EXPECT_EQ(body.substr(body.size() - 10), "&build=1.0");
    // Only the always-set bits: 6, 7, 11, 30 and 31.
    EXPECT_NE(body.find("&flags=-1073739584&"), std::string::npos);

    struct Case {
        const char* version;
        const char* driver;
        const char* sent;
    } cases[] = {
        // The device's "no driver" text is no driver: the version keeps it.
        {"OpenGL ES 2.0 n/a", "n/a", "OpenGL+ES+2.0+n%2fa"},
        {"OpenGL ES 2.0 n/a x", "n/a", "OpenGL+ES+2.0+n%2fa+x"},
        {"OpenGL ES 2.0", "n/a", "OpenGL+ES+2.0"},
        {"OpenGL ES 3.2 Mesa 22.3.6", "Mesa 22.3.6", "OpenGL+ES+3.2"},
        {"Mesa OpenGL", "Mesa", "Mesa+OpenGL"},
        {"xMesa OpenGL", "Mesa", "xMesa+OpenGL"},
    };
    for (const Case& c : cases) {
        facts.gfxVersion = c.version;
        facts.gfxDriver = c.driver;
        body = BuildHardwareReportBody(facts, "k");
        EXPECT_NE(body.find(std::string("&gfxversion=") + c.sent + "&"), std::string::npos) << c.version << body;
    }
    facts.depthTextures = facts.shadowSamplers = true;
    EXPECT_NE(BuildHardwareReportBody(facts, "k").find("&flags=-1023407936&"), std::string::npos);
}

TEST(HardwareReportBody, EscapeStatsValue) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"a b", "a+b"}, {"/", "%2f"}, {"\xc3", "%c3"}, {"@&;:<>=?\"'/\\!#%+", "%40%26%3b%3a%3c%3e%3d%3f%22%27%2f%5c%21%23%25%2b"},
                 {"\x1f~", "%1f~"}, {"", ""}};
    for (const Case& c : cases) EXPECT_EQ(std::string(EscapeStatsValue(c.in).c_str()), c.out) << c.in;
}

}  // namespace
