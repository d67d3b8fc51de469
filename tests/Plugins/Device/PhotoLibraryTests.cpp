// The saved-photos album's entry points over the host's album: the access
// and the question put when it is undetermined, and the saves: refused
// without access (with the alert when asked), for bytes that are no image
// and for the refused name; saved pictures numbered in order.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Platform/Host/PhotoLibrary.h"
#include "Plugins/Device/SystemAlerts.h"
#include "Plugins/Include/NativeEntryPoints.h"
#include "tests/Runtime/Scripting/SceneBindings/ApplicationTestPlatform.h"

namespace {

class PhotoLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        library().reset();
        library().setAlbumFolder(folder.path + "/Album");
        SystemAlerts::shared().clear();
    }
    void TearDown() override {
        library().reset();
        SystemAlerts::shared().clear();
    }
    static host::PhotoLibrary& library() { return host::PhotoLibrary::shared(); }
    static int32_t Save(const std::vector<uint8_t>& bytes, const char* name, bool alert) {
        return photoLibrarySaveImage(bytes.data(), int32_t(bytes.size()), name, alert ? 1 : 0, "Photos", "Allow it", "OK");
    }
    const std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 0};
    const std::vector<uint8_t> jpeg{0xFF, 0xD8, 0xFF, 0xE0, 0, 0};
    apptest::TempFolder folder;
};

TEST_F(PhotoLibraryTest, AnUndeterminedAccessPutsTheQuestionOnlyWhenAsked) {
    EXPECT_EQ(photoLibraryAuthorizationStatus(1), 3);
    library().setAuthorizationStatus(host::PhotoLibrary::kNotDetermined);
    EXPECT_EQ(photoLibraryAuthorizationStatus(0), 0);
    EXPECT_EQ(library().accessRequests(), 0);
    EXPECT_EQ(photoLibraryAuthorizationStatus(1), 0);
    EXPECT_EQ(library().accessRequests(), 1);
    EXPECT_FALSE(library().setAuthorizationStatus(4));
}

TEST_F(PhotoLibraryTest, SavesNeedAccessAnImageAndANameTheAlbumTakes) {
    for (int status : {0, 1, 2}) {
        library().setAuthorizationStatus(status);
        EXPECT_EQ(Save(png, "a", status == 2), 0) << status;
    }
    ASSERT_EQ(SystemAlerts::shared().shown().size(), 1u);  // asked for once
    EXPECT_EQ(SystemAlerts::shared().shown()[0].message, "Allow it");

    library().setAuthorizationStatus(host::PhotoLibrary::kAuthorized);
    library().setRefusedName("full");
    EXPECT_EQ(Save({'G', 'I', 'F', '8'}, "a", true), 0);
    EXPECT_EQ(Save(png, "full", true), 0);
    EXPECT_EQ(Save(png, "a", true), 1);
    EXPECT_EQ(Save(jpeg, "b", true), 1);
    ASSERT_EQ(library().savedPaths().size(), 2u);
    EXPECT_EQ(std::filesystem::path(library().savedPaths()[0]).filename(), "IMG_0001.png");
    EXPECT_EQ(std::filesystem::path(library().savedPaths()[1]).filename(), "IMG_0002.jpg");
    EXPECT_EQ(std::filesystem::file_size(library().savedPaths()[0]), png.size());
    EXPECT_EQ(SystemAlerts::shared().shown().size(), 1u);
}

}  // namespace
