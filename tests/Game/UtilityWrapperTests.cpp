// The file and XML wrappers: a node found by its attribute, and a write
// that replaces a file whole or, failing, leaves it as it was.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "Game/Utilities/UtilityWrappers.h"
#include "Game/Utilities/ReflectedType.h"
#include "Game/Utilities/FileUtil.h"
#include "Platform/ScriptRuntime/SystemExceptions.h"
#include "tests/Game/GameTestSupport.h"
#include "tests/Runtime/Scripting/SceneBindings/ApplicationTestPlatform.h"

namespace gametest::wrappers {
namespace {

using Game::FileUtil;
using Game::XmlDocumentWrapper;

class UtilityWrapperTest : public GameTest {};

TEST_F(UtilityWrapperTest, AnAttributeFindsItsElementAndATagFindsEveryOne) {
    auto document = sr::New<XmlDocumentWrapper>();
    document->Load(sr::Str("<list><item id=\"a\">first</item><group><item id=\"b\">second</item></group></list>"));
    const auto found = document->SelectByAttribute(sr::Str("item"), sr::Str("id"), sr::Str("b"));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->get_InnerText(), "second");
    EXPECT_EQ(found->GetAttribute(sr::Str("id")), "b");
    EXPECT_EQ(document->SelectByAttribute(sr::Str("item"), sr::Str("id"), sr::Str("c")), nullptr);
    const auto items = document->SelectByTag(sr::Str("item"));
    ASSERT_EQ(items->get_Count(), 2);
    EXPECT_EQ(items->get_Item(0)->get_InnerText(), "first");
}

TEST_F(UtilityWrapperTest, AWriteReplacesTheFileWholeAndAFailedOneLeavesTheOldFile) {
    apptest::TempFolder folder;
    const std::string path = folder.path + "/notes.txt";
    FileUtil::WriteAllText(sr::Str(path), sr::Str("old"));
    FileUtil::WriteAllText(sr::Str(path), sr::Str("new text"));
    EXPECT_EQ(FileUtil::ReadAllText(sr::Str(path)), "new text");
    // A folder where the file should go: the write fails, nothing is left behind.
    const std::string blocked = folder.path + "/blocked";
    std::filesystem::create_directory(blocked);
    EXPECT_THROW(FileUtil::WriteAllText(sr::Str(blocked), sr::Str("x")), sr::Error<System::IO::IOException>);
    EXPECT_TRUE(FileUtil::DirectoryExists(sr::Str(blocked)));
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path)) ++files;
    EXPECT_EQ(files, 2);  // the file and the folder: no temporary file remains
    EXPECT_EQ(FileUtil::ReadAllText(sr::Str(path)), "new text");
}

TEST_F(UtilityWrapperTest, AFolderListsItsFilesByNameAndAReaderGivesTheirLines) {
    apptest::TempFolder folder;
    for (const char* name : {"b.txt", "a.json"}) FileUtil::WriteAllText(sr::Str(folder.path + "/" + name), sr::Str("one\ntwo"));
    std::filesystem::create_directory(folder.path + "/sub");  // a folder is not a file of the listing
    const auto files = FileUtil::ListFiles(sr::Str(folder.path));
    ASSERT_EQ(files->Length(), 2);
    EXPECT_EQ((*files)[0]->name, "a.json");
    EXPECT_EQ((*files)[1]->name, "b.txt");
    EXPECT_EQ((*files)[1]->fullPath->ToUtf8(), folder.path + "/b.txt");
    const auto reader = FileUtil::OpenText((*files)[1]->fullPath);
    EXPECT_EQ(reader->ReadLine(), "one");
    EXPECT_EQ(reader->ReadLine(), "two");
    EXPECT_EQ(reader->ReadLine(), nullptr);
}

TEST_F(UtilityWrapperTest, ANodesAttributesChildrenAndAReadersDocument) {
    apptest::TempFolder folder;
    const std::string path = folder.path + "/list.xml";
    FileUtil::WriteAllText(sr::Str(path), sr::Str("<list kind=\"k\"><item id=\"a\"/>text<item/></list>"));
    auto document = sr::New<Game::XmlDocumentWrapper>();
    document->LoadFrom(FileUtil::OpenText(sr::Str(path)));
    const auto list = document->SelectSingleNode(sr::Str("/list"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->get_ChildNodes()->get_Count(), 3);  // two elements and the text between
    const auto attributes = list->get_Attributes();
    EXPECT_EQ(attributes->get_Count(), 1);
    EXPECT_EQ(attributes->get_Item(sr::Str("kind"))->get_Value(), "k");
    EXPECT_EQ(attributes->get_Item(sr::Str("id")), nullptr);
    // A set attribute is found by the attribute search; a text node is left alone.
    const auto second = list->get_ChildNodes()->get_Item(2);
    second->SetAttribute(sr::Str("id"), sr::Str("b"));
    EXPECT_NE(document->SelectByAttribute(sr::Str("item"), sr::Str("id"), sr::Str("b")), nullptr);
    list->get_ChildNodes()->get_Item(1)->SetAttribute(sr::Str("id"), sr::Str("c"));
    EXPECT_EQ(document->SelectByAttribute(sr::Str("item"), sr::Str("id"), sr::Str("c")), nullptr);
}

TEST_F(UtilityWrapperTest, OnlyTheGamesOwnClassesAreFoundAndTheirHandlersByName) {
    using Game::ReflectedType;
    // The game's classes sit in the global namespace of its image.
    const auto wrapper = ReflectedType::FindType(sr::Str("XmlNodeWrapper"));
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(wrapper->get_Name(), "XmlNodeWrapper");
    EXPECT_EQ(wrapper->get_FullName(), "XmlNodeWrapper");
    EXPECT_EQ(ReflectedType::FindType(sr::Str("System.String")), nullptr);
    EXPECT_EQ(ReflectedType::FindType(sr::Str("NoSuchClass")), nullptr);
    const auto actions = ReflectedType::FindType(sr::Str("MenuActions"));
    ASSERT_NE(actions, nullptr);
    EXPECT_NE(actions->GetMethod(sr::Str("StartRun"), sr::BindingFlags::kInstanceAnyAccess), nullptr);
    EXPECT_EQ(actions->GetMethod(sr::Str("StartRun"), sr::BindingFlags::kStatic | sr::BindingFlags::kPublic), nullptr);
    EXPECT_NE(wrapper->GetField(sr::Str("node")), nullptr);
    const auto fields = wrapper->GetFields(sr::BindingFlags::kInstance | sr::BindingFlags::kPublic | sr::BindingFlags::kNonPublic);
    EXPECT_TRUE(std::any_of(fields.begin(), fields.end(), [](const sr::Field* f) { return f->name == "node"; }));
    EXPECT_TRUE(wrapper->GetFields(sr::BindingFlags::kStatic | sr::BindingFlags::kPublic).empty());
    const auto object = ReflectedType::New(System::Object::StaticClass());
    EXPECT_TRUE(object->IsAssignableFrom(wrapper));
    EXPECT_FALSE(wrapper->IsAssignableFrom(object));
    EXPECT_EQ(Game::ConstantTexts::get_TextA(), "Game");
}

}  // namespace
}  // namespace gametest::wrappers
