// The file and XML wrappers: a node found by its attribute, and a write
// that replaces a file whole or, failing, leaves it as it was.
#include <filesystem>
#include <fstream>
#include <string>

#include "Game/Utilities/UtilityWrappers.h"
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

}  // namespace
}  // namespace gametest::wrappers
