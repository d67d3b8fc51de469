// A built level run by the player: its script downloads from the URL in its
// serialized field and logs the text, and logs a scripted remote
// notification's alert body. The download is served on 127.0.0.1.
#include <gtest/gtest.h>
#include <httplib.h>

#include <sstream>
#include <string>
#include <thread>

#include "DataBuilderTestSupport.h"

using namespace databuilder_test;

namespace {
namespace webnotice {

std::string NoticeLevel(const std::string& url) {
    return R"(,
    { "name": "Camera", "class": "GameObject",
      "fields": { "m_Name": "Camera", "m_Component": [[4, "Camera/Transform"], [20, "Camera/Camera"]], "m_IsActive": true } },
    { "name": "Camera/Transform", "class": "Transform",
      "fields": { "m_GameObject": "Camera", "m_LocalPosition": [0, 0, -10], "m_LocalRotation": [0, 0, 0, 1], "m_LocalScale": [1, 1, 1] } },
    { "name": "Camera/Camera", "class": "Camera",
      "fields": { "m_GameObject": "Camera", "m_Enabled": 1, "m_ClearFlags": 2,
                  "m_BackGroundColor": { "r": 0, "g": 0, "b": 0, "a": 1 },
                  "m_NormalizedViewPortRect": [0, 0, 1, 1], "near clip plane": 0.3, "far clip plane": 100,
                  "field of view": 60, "m_Depth": -1 } },
    { "name": "WebNotice/ScriptAsset", "class": "ScriptAsset",
      "fields": { "m_Name": "WebNotice", "m_ClassName": "WebNotice", "m_Namespace": "Showcase", "m_AssemblyName": "Showcase.dll" } },
    { "name": "Notice", "class": "GameObject",
      "fields": { "m_Name": "Notice", "m_IsActive": true, "m_Component": [[4, "Notice/Transform"], [114, "Notice/WebNotice"]] } },
    { "name": "Notice/Transform", "class": "Transform",
      "fields": { "m_GameObject": "Notice", "m_LocalPosition": [0, 0, 0], "m_LocalRotation": [0, 0, 0, 1], "m_LocalScale": [1, 1, 1] } },
    { "name": "Notice/WebNotice", "class": "ScriptBehaviour",
      "fields": { "m_GameObject": "Notice", "m_Enabled": 1, "m_Script": "WebNotice/ScriptAsset",
                  "url": ")" + url + R"(", "downloadPrefix": "downloaded ", "noticePrefix": "notice " } })";
}

// Output lines that start with `start` (a logged message heads its entry).
size_t CountLines(const std::string& text, const std::string& start) {
    size_t count = 0;
    std::istringstream lines(text);
    for (std::string l; std::getline(lines, l);) count += l.rfind(start, 0) == 0;
    return count;
}

size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

}  // namespace webnotice
using namespace webnotice;

TEST(WebNoticeOnBuiltData, TheDownloadAndTheRemoteAlertAreLoggedOnce) {
    httplib::Server server;
    server.set_keep_alive_max_count(1);
    server.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();

    TempFolder folder("web-notice-level");
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/hello";
    WriteSources(folder, {{"mainData.json", "{\"file\": \"mainData\", \"objects\": [\n" + GlobalManagerEntries() +
                                                NoticeLevel(url) + "\n]}\n"}});
    const fs::path bundle = folder.Path() / "bundle";
    const RunResult built = RunBuilder(folder.Path(), bundle / "Data");
    ASSERT_EQ(built.status, 0) << built.output;
    folder.Write("input.txt", "frame 30 notify remote {\"aps\":{\"alert\":\"Hi\"}}\n");
    const RunResult run = RunCommand(Quote(ORVAN_PLAYER_PATH) + " --data " + Quote(bundle.string()) + " --home " +
                                     Quote((folder.Path() / "home").string()) +
                                     " --screen 320x240@1 --frames 60 --real-clock --input " +
                                     Quote((folder.Path() / "input.txt").string()));
    server.stop();
    thread.join();
    ASSERT_EQ(run.status, 0) << run.output;
    const size_t once = webnotice::Count(run.output, "Initialize engine version");
    ASSERT_GT(once, 0u) << run.output;
    EXPECT_EQ(webnotice::CountLines(run.output, "downloaded hello"), once) << run.output;
    EXPECT_EQ(webnotice::CountLines(run.output, "notice Hi"), once) << run.output;
}

}  // namespace
