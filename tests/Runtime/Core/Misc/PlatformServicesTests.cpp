#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <unistd.h>

#include "Platform/Host/SystemServices.h"
#include "Runtime/Core/Misc/PlatformServices.h"

TEST(PlatformServices, ExcludePathFromBackupMarksTheFile) {
    char path[] = "/tmp/orvan-backup-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    if (!ExcludePathFromBackup(path)) {
        std::remove(path);
        GTEST_SKIP() << "this file system keeps no user extended attributes";
    }
    std::string value;
    EXPECT_EQ(host::GetExtendedAttribute(path, "com.apple.MobileBackup", value), 1);
    EXPECT_EQ(value, std::string(1, '\1'));
    EXPECT_FALSE(ExcludePathFromBackup("/nonexistent/orvan/file"));
    std::remove(path);
}
