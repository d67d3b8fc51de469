// The cloud plugin over the services' fakes: the key-value entry points, the
// external changes and identity changes it reports to "iCloudManager", and
// the document container's files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Platform/Host/HostLog.h"
#include "Platform/Host/NotificationCenter.h"
#include "Platform/Services/CloudAccount.h"
#include "Platform/Services/CloudStore.h"
#include "Plugins/Cloud/CloudPlugin.h"
#include "Plugins/Include/NativeEntryPoints.h"
#include "tests/Plugins/PluginTestSupport.h"

namespace {

namespace fs = std::filesystem;
using plugintest::TakeMessages;
using plugintest::TakeText;

class CloudPluginTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::SetHostLogSink([this](const std::string& line) { log.push_back(line); });
        TakeMessages();
    }
    void TearDown() override {
        host::SetHostLogSink(nullptr);
        ResetCloudPluginForTesting();
        services::CloudKeyValueStore::shared().reset();
        services::CloudContainer::shared().reset();
        services::CloudAccount::shared().identityToken.reset();
        TakeMessages();
    }
    // The manager made on the container folder under the home (none: no
    // container).
    void MakeManager(bool withContainer) {
        if (withContainer) services::CloudContainer::shared().useDefaultFolder();
        CloudPluginManager::shared();
    }
    size_t Logged(const std::string& text) const {
        size_t n = 0;
        for (const std::string& line : log) n += line.find(text) != std::string::npos ? 1 : 0;
        return n;
    }

    plugintest::HostApplication host;
    std::vector<std::string> log;
};

TEST_F(CloudPluginTest, KeyValueEntryPointsStoreEachKindAndAnswerNeutrallyForMissingKeys) {
    iCloudSetString("hello", "text");
    iCloudSetInt(7, "count");
    iCloudSetDouble("ratio", 0.1);
    iCloudSetBool(1, "flag");
    iCloudSetDictionaryJson(R"({"a":1,"b":"x"})", "dict");
    EXPECT_EQ(TakeText(iCloudGetString("text")), "hello");
    EXPECT_EQ(iCloudGetInt("count"), 7);
    EXPECT_EQ(iCloudGetDouble("ratio"), 0.1f);
    EXPECT_EQ(iCloudGetBool("flag"), 1);
    EXPECT_EQ(TakeText(iCloudGetDictionaryJson("dict")), R"({"a":1,"b":"x"})");
    EXPECT_EQ(TakeText(iCloudGetAllKeysJson()), R"(["count","dict","flag","ratio","text"])");
    // A key holding a text is no dictionary.
    EXPECT_EQ(TakeText(iCloudGetDictionaryJson("text")), "{}");
    // Missing keys; a null key is the empty one.
    EXPECT_EQ(iCloudGetString("none"), nullptr);
    EXPECT_EQ(iCloudGetInt(nullptr), 0);
    EXPECT_EQ(iCloudGetBool("none"), 0);
    EXPECT_EQ(TakeText(iCloudGetDictionaryJson("none")), "{}");
    EXPECT_EQ(iCloudHasKey("count"), 1);
    iCloudRemoveKey("count");
    EXPECT_EQ(iCloudHasKey("count"), 0);
    EXPECT_EQ(iCloudRemoveAllKeys(), 1);
    EXPECT_EQ(TakeText(iCloudGetAllKeysJson()), "[]");
}

TEST_F(CloudPluginTest, ADictionaryTextThatIsNoObjectStoresNothingAndLogsOneLine) {
    const std::string large = "[" + std::string(1 << 20, '1') + "]";
    for (const char* json : {"[1]", "{", "", large.c_str()}) {
        log.clear();
        iCloudSetDictionaryJson(json, "dict");
        EXPECT_EQ(iCloudHasKey("dict"), 0) << json;
        EXPECT_EQ(log.size(), 1u) << json;
    }
    iCloudSetDictionaryJson(nullptr, "dict");
    EXPECT_EQ(iCloudHasKey("dict"), 0);
}

TEST_F(CloudPluginTest, ExternalChangesReachTheReceiverOnlyWithAReasonAndChangedKeys) {
    MakeManager(false);
    services::CloudKeyValueStore& store = services::CloudKeyValueStore::shared();
    store.injectExternalChange(std::nullopt, {"save"});
    store.injectExternalChange(0, {});
    EXPECT_TRUE(TakeMessages().empty());
    store.injectExternalChange(3, {"save", "coins"}, {{"coins", host::Value::Int32(5)}});
    EXPECT_EQ(TakeMessages(), (std::vector<std::string>{R"(iCloudManager.keyValueStoreDidChange(["save","coins"]))"}));
    EXPECT_EQ(iCloudGetInt("coins"), 5);
    EXPECT_EQ(Logged("reason for iCloud update: AccountChange"), 1u);
    host::NotificationCenter::defaultCenter().post(services::kCloudIdentityDidChange);
    const std::vector<std::string> messages = TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind("iCloudManager.ubiquityIdentityDidChange(", 0), 0u);
}

TEST_F(CloudPluginTest, TheIdentityTokenLosesItsDumpMarks) {
    EXPECT_EQ(iCloudGetUbiquityIdentityToken(), nullptr);
    services::CloudAccount::shared().identityToken = "<0a1b 2c3d>";
    EXPECT_EQ(TakeText(iCloudGetUbiquityIdentityToken()), "0a1b2c3d");
}

TEST_F(CloudPluginTest, WithoutAContainerTheFileCallsFailAndNothingIsListed) {
    MakeManager(false);
    EXPECT_EQ(iCloudIsDocumentStoreAvailable(), 0);
    EXPECT_EQ(TakeText(iCloudGetDocumentsPath()), "");
    std::ofstream(fs::path(host::GetDocumentsFolder()) / "a.txt") << "a";
    EXPECT_EQ(iCloudAddFile("a.txt"), 0);
    EXPECT_EQ(iCloudIsFileInCloud("a.txt"), 0);
    EXPECT_EQ(iCloudIsFileDownloaded("a.txt"), 0);
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(CloudPluginTest, AFileMovesIntoTheContainerAndDownloadsWhenAskedFor) {
    fs::create_directories(host::GetDocumentsFolder());
    MakeManager(true);
    ASSERT_EQ(iCloudIsDocumentStoreAvailable(), 1);
    const std::string dir = TakeText(iCloudGetDocumentsPath());
    EXPECT_EQ(dir, host::GetHomeFolder() + "/CloudContainer");
    EXPECT_EQ(TakeMessages(), (std::vector<std::string>{"iCloudManager.documentStoreUpdated([])"}));

    EXPECT_EQ(iCloudAddFile("missing.txt"), 0);
    EXPECT_EQ(Logged("file does not exist: missing.txt"), 1u);
    std::ofstream(fs::path(host::GetDocumentsFolder()) / "save.txt") << "saved";
    EXPECT_EQ(iCloudAddFile("save.txt"), 1);
    EXPECT_FALSE(fs::exists(fs::path(host::GetDocumentsFolder()) / "save.txt"));
    EXPECT_TRUE(fs::exists(fs::path(dir) / "save.txt"));
    EXPECT_EQ(iCloudIsFileInCloud("save.txt"), 1);
    const std::vector<std::string> listed = TakeMessages();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_NE(listed[0].find(R"({"filename":"save.txt","isDownloaded":true,"contentChangedDate":)"), std::string::npos)
        << listed[0];

    // Evicted, it is not on the device: the first ask starts its download.
    iCloudEvictFile("save.txt");
    EXPECT_EQ(iCloudIsFileDownloaded("save.txt"), 0);
    EXPECT_TRUE(services::CloudContainer::shared().isDownloading("save.txt"));
    EXPECT_EQ(Logged("started downloading file from iCloud: save.txt"), 1u);
    services::CloudContainer::shared().deliverDownloads();
    EXPECT_EQ(iCloudIsFileDownloaded("save.txt"), 1);
}

}  // namespace
