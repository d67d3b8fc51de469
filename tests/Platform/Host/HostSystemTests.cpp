#include <gtest/gtest.h>

#include "Platform/Host/HostSystem.h"

TEST(HostSystem, FoldersLieUnderTheHomeFolder) {
    host::SetHomeFolder("/tmp/orvan-home");
    EXPECT_EQ(host::GetLibraryFolder(), "/tmp/orvan-home/Library");
    EXPECT_EQ(host::GetDocumentsFolder(), "/tmp/orvan-home/Documents");
    EXPECT_EQ(host::GetCachesFolder(), "/tmp/orvan-home/Library/Caches");
}
