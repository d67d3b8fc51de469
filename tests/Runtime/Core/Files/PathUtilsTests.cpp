#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Platform/Host/HostSystem.h"
#include "Runtime/Core/Files/PathUtils.h"

namespace {

std::string Std(const EngineString& s) { return std::string(s.data(), s.size()); }
std::vector<std::string> Std(const std::vector<EngineString>& list) {
    std::vector<std::string> out;
    for (const EngineString& s : list) out.push_back(Std(s));
    return out;
}

TEST(PathUtils, JoinAndSplitNames) {
    struct Join {
        const char *a, *b, *expected;
    };
    for (const Join& c : {Join{"a/", "/b", "a/b"}, Join{"a", "b", "a/b"}, Join{"a/", "b", "a/b"},
                          Join{"a", "/b", "a/b"}, Join{"", "b", "b"}, Join{"a", "", "a"}, Join{"", "", ""}})
        EXPECT_EQ(JoinPath(c.a, c.b), c.expected) << c.a << " + " << c.b;

    EXPECT_EQ(AddPathExtension("file", "txt"), "file.txt");
    EXPECT_EQ(AddPathExtension("file", ""), "file");

    struct Ext {
        const char *path, *extension, *without;
    };
    for (const Ext& c : {Ext{"dir.x/file", "", "dir.x/file"}, Ext{"a/b.tar.gz", "gz", "a/b.tar"},
                         Ext{"file.", "", "file"}, Ext{"noext", "", "noext"}, Ext{".hidden", "hidden", ""}}) {
        EXPECT_EQ(GetPathExtension(c.path), c.extension) << c.path;
        EXPECT_EQ(RemovePathExtension(c.path), c.without) << c.path;
    }

    EXPECT_EQ(GetLastPathComponent("a/b/c"), "c");
    EXPECT_EQ(GetLastPathComponent("c"), "c");
    EXPECT_EQ(GetLastPathComponent("a/"), "");
    EXPECT_EQ(RemoveLastPathComponent("a/b/c"), "a/b");
    EXPECT_EQ(RemoveLastPathComponent("c"), "");
    EXPECT_EQ(RemoveLastPathComponent("/c"), "");

    EXPECT_EQ(Std(Split("//a//b/c/", '/')), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(Split("", '/').empty());
    EXPECT_EQ(Std(Split("x", '/')), std::vector<std::string>{"x"});
}

TEST(PathUtils, StripPathPrefixRemovesForeignPrefixes) {
    struct Case {
        const char *in, *out;
    };
    for (const Case& c : {Case{"//?/C:/dir/file", "/dir/file"}, Case{"C:/dir/file", "/dir/file"},
                          Case{"C:\\dir\\file", "/dir/file"}, Case{"//?/UNC/server/share/dir", "/dir"},
                          Case{"//server/share/dir", "/dir"}, Case{"//./device/path", "/path"},
                          Case{"/plain/path", "/plain/path"}, Case{"rel/path", "rel/path"}})
        EXPECT_EQ(StripPathPrefix(c.in), c.out) << c.in;
}

TEST(PathUtils, NormalizePath) {
    struct Case {
        const char* in;
        int flags;
        const char* out;
    };
    const Case cases[] = {
        {"a/./b/../c", 0, "a/c"},
        {"../a", 0, "../a"},
        {"../a", 1, "a"},
        {"/x/", 0, "/x/"},
        {"/x/", 1, "x/"},
        {"/", 0, ""},
        {"", 0, ""},
        {"a//b///c", 0, "a/b/c"},
        {"./.", 0, ""},
        {"a/b/..", 0, "a"},
        // An unmatched ".." after other parts: kept like a leading one, or
        // dropped when the name must stay inside its folder.
        {"a/../../x", 0, "../x"},
        {"a/../../x", 1, "x"},
        {"/a/../../../etc/passwd", 1, "etc/passwd"},
        {"../../x", 1, "x"},
        // A kept leading ".." is itself taken by the next one.
        {"../../x", 0, "x"},
        {"C:\\dir\\..\\file.txt", 1, "file.txt"},
    };
    for (const Case& c : cases) EXPECT_EQ(NormalizePath(c.in, c.flags), c.out) << c.in << " flags " << c.flags;
}

class PathUtilsFolders : public ::testing::Test {
protected:
    void SetUp() override {
        const char* base = std::getenv("ORVAN_TEST_TMP");
        std::string root = base && *base ? base : "/tmp";
        mkdir(root.c_str(), 0755);
        std::string pattern = root + "/pathutils-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_Root = pattern;
        m_OldHome = host::GetHomeFolder();
        m_OldBundle = host::GetBundleFolder();
    }
    void TearDown() override {
        host::SetHomeFolder(m_OldHome);
        host::SetBundleFolder(m_OldBundle);
        std::error_code ignored;
        std::filesystem::remove_all(m_Root, ignored);
    }
    static bool IsDir(const std::string& p) {
        struct stat st;
        return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    }
    void MakeFile(const std::string& p) {
        FILE* f = std::fopen(p.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
    }
    std::string m_Root, m_OldHome, m_OldBundle;
};

TEST_F(PathUtilsFolders, CreateDirectoryRecursive) {
    const std::string deep = m_Root + "/a/b/c";
    EXPECT_TRUE(CreateDirectoryRecursive(deep));
    EXPECT_TRUE(IsDir(deep));
    EXPECT_TRUE(CreateDirectoryRecursive(deep));  // already there
    EXPECT_TRUE(CreateDirectoryRecursive(m_Root + "/a/d/"));
    EXPECT_TRUE(IsDir(m_Root + "/a/d"));

    MakeFile(m_Root + "/file");
    EXPECT_FALSE(CreateDirectoryRecursive(m_Root + "/file"));
    EXPECT_FALSE(CreateDirectoryRecursive(m_Root + "/file/sub/dir"));
    EXPECT_TRUE(CreateDirectoryRecursive("/"));
}

TEST_F(PathUtilsFolders, ApplicationFoldersLieInTheSandbox) {
    host::SetHomeFolder(m_Root + "/home");
    host::SetBundleFolder(m_Root + "/App");
    EXPECT_EQ(Std(GetUserLibraryFolder()), m_Root + "/home/Library");
    EXPECT_EQ(Std(GetUserDocumentsFolder()), m_Root + "/home/Documents");
    EXPECT_EQ(Std(GetDataFolder()), m_Root + "/App/Data");
    EXPECT_EQ(Std(GetStreamingAssetsFolder()), m_Root + "/App/Data/Raw");

    EXPECT_EQ(Std(GetPersistentDataFolder()), m_Root + "/home/Documents");
    EXPECT_TRUE(IsDir(m_Root + "/home/Documents"));
    EXPECT_EQ(Std(GetTemporaryDataFolder()), m_Root + "/home/Library/Caches");
    EXPECT_TRUE(IsDir(m_Root + "/home/Library/Caches"));

    MakeFile(m_Root + "/blocked");
    host::SetHomeFolder(m_Root + "/blocked");
    EXPECT_EQ(GetPersistentDataFolder(), "");
    EXPECT_EQ(GetTemporaryDataFolder(), "");
    EXPECT_EQ(GetPlatformCode(), 8);
}

}  // namespace
