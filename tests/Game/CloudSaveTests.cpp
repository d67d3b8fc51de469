// The game's side of the cloud: the key-value binding and the layer the game
// uses, on the phone's platform and elsewhere; the document store fixed at
// its first use; the receiver "iCloudManager" and the document records it
// raises, malformed lists included.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "Game/Online/Cloud/CloudManager.h"
#include "Game/Online/Cloud/CloudDocument.h"
#include "Game/Framework/ObjectNames.h"
#include "Game/Online/Cloud/CloudSave.h"
#include "Game/Online/Cloud/CloudPrefs.h"
#include "Game/Online/Cloud/NativeCloud.h"
#include "Platform/Host/HostSystem.h"
#include "Platform/Host/NotificationCenter.h"
#include "Platform/Services/CloudStore.h"
#include "Plugins/Cloud/CloudPlugin.h"
#include "Plugins/Include/NativeEntryPoints.h"
#include "Runtime/Player/PluginMessageQueue.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/PlayerPrefs.h"
#include "ScriptAPI/Transform.h"
#include "tests/Game/GameTestSupport.h"
#include "tests/Game/RunSummaryStub.h"
#include "tests/Runtime/Scripting/SceneBindings/ApplicationTestPlatform.h"

namespace gametest {
namespace {

namespace fs = std::filesystem;
using Game::CloudDocument;
using Game::CloudManager;
using Game::CloudPrefs;
using Game::DocumentStore;
using Game::NativeCloud;
using OrvanEngine::PlayerPrefs;

class CloudSaveTest : public GameTest {
protected:
    void SetUp() override {
        RunSummaryStub::Install();  // each report received is listed
        oldHome = host::GetHomeFolder();
        host::SetHomeFolder(folder.path);
        platform.documents = host::GetDocumentsFolder();
        fs::create_directories(platform.documents);
        container = folder.path + "/Container";
    }
    void TearDown() override {
        if (const auto root = OrvanEngine::GameObject::Find(sr::Str(Game::ObjectNames::PluginManagersObject)); root != nullptr)
            OrvanEngine::Object::DestroyImmediate(sr::Ref<OrvanEngine::Object>(root));
        ResetCloudPluginForTesting();
        services::CloudKeyValueStore::shared().reset();
        services::CloudContainer::shared().reset();
        host::SetHomeFolder(oldHome);
        GameTest::TearDown();
    }
    // The plug-in's manager made with the container or without one.
    void Launch(bool withContainer) {
        services::CloudContainer::shared().setFolder(withContainer ? container : "");
        CloudPluginManager::shared();
    }
    static std::string Text(const sr::Ref<System::String>& text) { return text.get() ? text->ToUtf8() : "(null)"; }

    apptest::TempFolder folder;
    apptest::TestPlatform platform{folder.path + "/defaults.plist"};
    std::string oldHome, container;
};

TEST_F(CloudSaveTest, OffThePhoneTheWritersReachOnlyThePreferencesAndTheReadersAnswerNeutrally) {
    NativeCloud::platform = 3;
    CloudPrefs::SetString(sr::Str("name"), sr::Str("runner"));
    CloudPrefs::SetInt(sr::Str("coins"), 5);
    EXPECT_EQ(Text(PlayerPrefs::GetString(sr::Str("name"))), "runner");
    EXPECT_EQ(Text(CloudPrefs::GetString(sr::Str("name"))), "");  // the store alone is read
    EXPECT_EQ(CloudPrefs::GetInt(sr::Str("coins")), 0);
    EXPECT_EQ(iCloudHasKey("name"), 0);
    EXPECT_EQ(CloudPrefs::GetAllKeys()->get_Count(), 0);
    EXPECT_EQ(CloudPrefs::GetDictionary(sr::Str("save"))->get_Count(), 0);
    CloudPrefs::RemoveAllKeys();
    EXPECT_FALSE(PlayerPrefs::HasKey(sr::Str("name")));
    EXPECT_FALSE(PlayerPrefs::HasKey(sr::Str("coins")));
}

TEST_F(CloudSaveTest, OnThePhoneTheCloudStoreIsWrittenBesideThePreferencesAndReadAlone) {
    EXPECT_EQ(CloudPrefs::GetString(sr::Str("never")).get(), nullptr);
    EXPECT_EQ(CloudPrefs::GetInt(sr::Str("never")), 0);
    CloudPrefs::SetBool(sr::Str("music"), true);
    EXPECT_EQ(iCloudGetBool("music"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(sr::Str("music")), 1);
    CloudPrefs::SetFloat(sr::Str("volume"), 0.1f);
    EXPECT_EQ(CloudPrefs::GetFloat(sr::Str("volume")), 0.1f);
    CloudPrefs::SetString(sr::Str("name"), sr::Str("runner"));
    EXPECT_EQ(Text(CloudPrefs::GetString(sr::Str("name"))), "runner");
    // The save's copy as a dictionary; a text under the key is none.
    auto save = sr::New<Game::JsonObject>();
    save->set_Item(sr::Str("coins"), sr::Str("12"));
    CloudPrefs::SetDictionary(sr::Str("save"), save);
    ASSERT_TRUE(CloudPrefs::HasKey(sr::Str("save")));
    EXPECT_EQ(CloudPrefs::GetDictionary(sr::Str("save"))->get_Item(sr::Str("coins"))->ToString()->ToUtf8(),
              "12");
    EXPECT_EQ(CloudPrefs::GetDictionary(sr::Str("name"))->get_Count(), 0);
    const auto keys = CloudPrefs::GetAllKeys();
    ASSERT_NE(keys.get(), nullptr);
    EXPECT_EQ(keys->get_Count(), 4);
    CloudPrefs::RemoveKey(sr::Str("name"));
    EXPECT_FALSE(CloudPrefs::HasKey(sr::Str("name")));
    EXPECT_FALSE(PlayerPrefs::HasKey(sr::Str("name")));
    CloudPrefs::RemoveAllKeys();
    EXPECT_EQ(CloudPrefs::GetAllKeys()->get_Count(), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey(sr::Str("music")));
}

TEST_F(CloudSaveTest, WithTheContainerAtFirstUseANewFileEndsInTheContainerAndIsReplacedThere) {
    Launch(true);
    ASSERT_TRUE(DocumentStore::WriteAllText(sr::Str("save.json"), sr::Str("one")));
    EXPECT_FALSE(fs::exists(fs::path(platform.documents) / "save.json"));
    EXPECT_TRUE(fs::exists(fs::path(container) / "save.json"));
    ASSERT_TRUE(DocumentStore::WriteAllText(sr::Str("save.json"), sr::Str("two")));
    EXPECT_EQ(Text(DocumentStore::ReadAllText(sr::Str("save.json"))), "two");
    EXPECT_FALSE(fs::exists(fs::path(platform.documents) / "save.json"));
    EXPECT_EQ(DocumentStore::GetFiles()->Length(), 1);
    EXPECT_EQ(DocumentStore::ReadAllText(sr::Str("missing")).get(), nullptr);
    EXPECT_EQ(DocumentStore::ReadAllBytes(sr::Str("missing")).get(), nullptr);
    EXPECT_TRUE(DocumentStore::Delete(sr::Str("missing")));
    EXPECT_TRUE(DocumentStore::Delete(sr::Str("save.json")));
    EXPECT_FALSE(DocumentStore::Exists(sr::Str("save.json")));
}

TEST_F(CloudSaveTest, WithoutTheContainerAtFirstUseThePersistentFolderServesTheWholeRun) {
    Launch(false);
    ASSERT_TRUE(DocumentStore::WriteAllText(sr::Str("save.json"), sr::Str("local")));
    // The container turns up later in the run: the choice stands.
    ResetCloudPluginForTesting();
    Launch(true);
    EXPECT_EQ(iCloudIsDocumentStoreAvailable(), 1);
    EXPECT_FALSE(CloudPrefs::IsDocumentStoreAvailable());
    auto bytes = sr::Array<uint8_t>::New(2);
    ASSERT_TRUE(DocumentStore::WriteAllBytes(sr::Str("blob"), bytes));
    EXPECT_TRUE(fs::exists(fs::path(platform.documents) / "save.json"));
    EXPECT_TRUE(fs::exists(fs::path(platform.documents) / "blob"));
    EXPECT_FALSE(fs::exists(fs::path(container) / "blob"));
    EXPECT_EQ(Text(DocumentStore::ReadAllText(sr::Str("save.json"))), "local");
}

// What the receiver's last documents event carried.
sr::Ref<CloudDocument::DocumentList> s_Documents;
int s_Raised = 0;
void OnDocuments(sr::Ref<CloudDocument::DocumentList> documents) {
    ++s_Raised;
    s_Documents = documents;
}

TEST_F(CloudSaveTest, TheReceiverIsMadeOnceUnderTheSharedRootAndRaisesTheDocumentRecords) {
    const sr::Ref<CloudManager> receiver = CloudManager::EnsureReceiver();
    EXPECT_EQ(CloudManager::EnsureReceiver(), receiver);
    const auto object = receiver->get_gameObject();
    EXPECT_EQ(Text(object->get_name()), "iCloudManager");
    EXPECT_EQ(Text(object->get_transform()->get_parent()->get_gameObject()->get_name()), "PluginManagers");

    // No subscriber: nothing is parsed or raised, also for a bad text.
    scriptingtest::LogRecorder log;
    receiver->SendMessage(sr::Str("documentStoreUpdated"), sr::Str("not json"));
    EXPECT_TRUE(log.entries.empty());

    s_Raised = 0;
    const auto handler = CloudManager::DocumentsHandler::FromFunction(&OnDocuments);
    CloudManager::add_DocumentsUpdated(handler);
    receiver->SendMessage(sr::Str("documentStoreUpdated"), sr::Str("[]"));
    ASSERT_EQ(s_Raised, 1);
    EXPECT_EQ(s_Documents->get_Count(), 0);

    receiver->SendMessage(sr::Str("documentStoreUpdated"),
                          sr::Str(R"([{"filename":"save.json","isDownloaded":true,"contentChangedDate":86400.5},)"
                                  R"({"filename":"other","isDownloaded":" FALSE "}])"));
    ASSERT_EQ(s_Raised, 2);
    ASSERT_EQ(s_Documents->get_Count(), 2);
    const auto first = (*s_Documents)[0];
    EXPECT_EQ(Text(first->FileName), "save.json");
    EXPECT_TRUE(first->IsDownloaded);
    EXPECT_EQ(first->ContentChangedDate.get_Ticks(), System::DateTime(1970, 1, 2, 0, 0, 0, 500).get_Ticks());
    const auto second = (*s_Documents)[1];
    EXPECT_FALSE(second->IsDownloaded);
    EXPECT_EQ(second->ContentChangedDate.get_Ticks(), System::DateTime::MinValue().get_Ticks());
    CloudManager::remove_DocumentsUpdated(handler);
    receiver->SendMessage(sr::Str("documentStoreUpdated"), sr::Str("[]"));
    EXPECT_EQ(s_Raised, 2);
    s_Documents = nullptr;
}

TEST_F(CloudSaveTest, AMalformedDocumentListLogsOneErrorAndRaisesNothing) {
    const sr::Ref<CloudManager> receiver = CloudManager::EnsureReceiver();
    s_Raised = 0;
    CloudManager::add_DocumentsUpdated(CloudManager::DocumentsHandler::FromFunction(&OnDocuments));
    for (const char* text : {R"({"filename":"a"})", "[1]", R"([{"isDownloaded":"maybe"}])", "[", ""}) {
        scriptingtest::LogRecorder log;
        receiver->SendMessage(sr::Str("documentStoreUpdated"), sr::Str(text));
        EXPECT_EQ(log.entries.size(), 1u) << text;
    }
    EXPECT_EQ(s_Raised, 0);
    // A change date with no tick value keeps the default, with one warning.
    for (const char* date : {"\"NaN\"", "\"Infinity\"", "1e300", "-1e15"}) {
        scriptingtest::LogRecorder log;
        receiver->SendMessage(sr::Str("documentStoreUpdated"),
                              sr::Str(std::string(R"([{"filename":"a","contentChangedDate":)") + date + "}]"));
        EXPECT_EQ(log.entries.size(), 1u) << date;
        ASSERT_NE(s_Documents.get(), nullptr);
        EXPECT_EQ((*s_Documents)[0]->ContentChangedDate.get_Ticks(), 0) << date;
    }
    s_Documents = nullptr;
}

TEST_F(CloudSaveTest, ThePluginsReportsReachTheReceiverThroughTheMessageQueue) {
    CloudManager::EnsureReceiver();
    static int changed = 0;
    static int identity = 0;
    changed = identity = 0;
    CloudManager::add_KeyValueStoreChanged(CloudManager::KeysHandler::FromFunction(
        [](sr::Ref<Game::JsonArray> keys) { changed += keys.get() ? keys->get_Count() : -100; }));
    CloudManager::add_IdentityChanged(CloudManager::Handler::FromFunction([] { ++identity; }));
    Launch(false);
    services::CloudKeyValueStore::shared().injectExternalChange(0, {"save", "coins"});
    host::NotificationCenter::defaultCenter().post(services::kCloudIdentityDidChange);
    ::SendMessage(GetPluginMessageQueue());
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(identity, 1);
}

}  // namespace
}  // namespace gametest
