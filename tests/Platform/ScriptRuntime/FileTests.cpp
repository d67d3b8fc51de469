#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Platform/ScriptRuntime/File.h"
#include "Platform/ScriptRuntime/Path.h"
#include "Platform/ScriptRuntime/SystemExceptions.h"
#include "TestSupport.h"

// Named, so its helpers and using-directives stay out of the other files of
// a unity batch.
namespace srtest_files {

namespace fs = std::filesystem;
using System::IO::Directory;
using System::IO::File;
using System::IO::Path;

std::string U(const sr::Ref<System::String>& s) { return s ? sr::ToUtf8(s.get()) : "<null>"; }

// A fresh folder per test, removed afterwards.
class FileTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("sr-files-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    sr::Ref<System::String> P(const std::string& name) const { return sr::Str((root / name).string()); }
    std::string Raw(const std::string& name) const {
        std::ifstream in(root / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void PutRaw(const std::string& name, const std::string& bytes) const {
        std::ofstream(root / name, std::ios::binary) << bytes;
    }

    fs::path root;
};

TEST_F(FileTest, TextIsUtf8WithoutMarkAndReplacesTheFileWhole) {
    File::WriteAllText(P("save.txt").get(), sr::Str("-3\n1\nk\u00e9y\nv\n").get());
    EXPECT_EQ(Raw("save.txt"), "-3\n1\nk\xC3\xA9y\nv\n");
    ::chmod((root / "save.txt").c_str(), 0600);
    File::WriteAllText(P("save.txt").get(), sr::Str("short").get());
    EXPECT_EQ(Raw("save.txt"), "short");
    EXPECT_EQ(fs::status(root / "save.txt").permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    // Only the file itself is left: the temporary one was renamed over it.
    EXPECT_EQ(std::distance(fs::directory_iterator(root), fs::directory_iterator()), 1);
    EXPECT_EQ(U(File::ReadAllText(P("save.txt").get())), "short");
    File::WriteAllText(P("empty.txt").get(), nullptr);
    EXPECT_EQ(Raw("empty.txt"), "");
}

// A file that already holds the bytes is left in place (the same file, no
// new one renamed over it); other bytes, or a link, are replaced as ever.
TEST_F(FileTest, RewritingTheSameBytesLeavesTheFile) {
    File::WriteAllText(P("list.txt").get(), sr::Str("a=1\n").get());
    const auto inode = [&](const char* name) {
        struct stat info {};
        ::lstat((root / name).c_str(), &info);
        return info.st_ino;
    };
    const auto first = inode("list.txt");
    File::WriteAllText(P("list.txt").get(), sr::Str("a=1\n").get());
    EXPECT_EQ(inode("list.txt"), first);
    File::WriteAllText(P("list.txt").get(), sr::Str("a=2\n").get());
    EXPECT_NE(inode("list.txt"), first);
    EXPECT_EQ(Raw("list.txt"), "a=2\n");
    // Same length, other bytes; and a prefix of the file's bytes.
    File::WriteAllText(P("list.txt").get(), sr::Str("a=3\n").get());
    EXPECT_EQ(Raw("list.txt"), "a=3\n");
    File::WriteAllText(P("list.txt").get(), sr::Str("a=3").get());
    EXPECT_EQ(Raw("list.txt"), "a=3");

    PutRaw("target.txt", "same");
    fs::create_symlink(root / "target.txt", root / "link.txt");
    File::WriteAllText(P("link.txt").get(), sr::Str("same").get());
    EXPECT_FALSE(fs::is_symlink(root / "link.txt"));
    EXPECT_EQ(Raw("link.txt"), "same");
}

TEST_F(FileTest, ReadersSkipAMarkAndSplitEveryLineEnd) {
    PutRaw("in.txt", "\xEF\xBB\xBF" "one\r\ntwo\rthree\n\nfive\n");
    EXPECT_EQ(U(File::ReadAllText(P("in.txt").get())), "one\r\ntwo\rthree\n\nfive\n");
    auto lines = File::ReadAllLines(P("in.txt").get());
    ASSERT_EQ(lines->Length(), 5);
    const char* expected[] = {"one", "two", "three", "", "five"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(U((*lines)[i]), expected[i]);

    sr::Ref<System::IO::StreamReader> reader = File::OpenText(P("in.txt").get());
    EXPECT_EQ(reader->Peek(), 'o');
    for (const char* line : expected) EXPECT_EQ(U(reader->ReadLine()), line);
    EXPECT_EQ(reader->ReadLine().get(), nullptr);
    EXPECT_TRUE(reader->get_EndOfStream());
    reader->Dispose();
    EXPECT_THROW(reader->ReadLine(), sr::Error<System::ObjectDisposedException>);

    File::WriteAllLines(P("out.txt").get(), lines.get());
    EXPECT_EQ(Raw("out.txt"), "one\ntwo\nthree\n\nfive\n");
}

TEST_F(FileTest, BytesCopyMoveAndDelete) {
    auto bytes = sr::Array<uint8_t>::New(4);
    (*bytes)[0] = 0, (*bytes)[1] = 0xFF, (*bytes)[2] = '\n', (*bytes)[3] = 7;
    File::WriteAllBytes(P("a.bin").get(), bytes.get());
    EXPECT_EQ(Raw("a.bin"), std::string("\0\xFF\n\7", 4));
    EXPECT_EQ(File::ReadAllBytes(P("a.bin").get())->Length(), 4);

    File::Copy(P("a.bin").get(), P("b.bin").get());
    EXPECT_EQ(Raw("b.bin"), Raw("a.bin"));
    EXPECT_THROW(File::Copy(P("a.bin").get(), P("b.bin").get()), sr::Error<System::IO::IOException>);
    PutRaw("c.bin", "other");
    File::Copy(P("c.bin").get(), P("b.bin").get(), true);
    EXPECT_EQ(Raw("b.bin"), "other");

    EXPECT_THROW(File::Move(P("a.bin").get(), P("b.bin").get()), sr::Error<System::IO::IOException>);
    File::Move(P("a.bin").get(), P("moved.bin").get());
    EXPECT_FALSE(File::Exists(P("a.bin").get()));
    EXPECT_TRUE(File::Exists(P("moved.bin").get()));

    File::Delete(P("moved.bin").get());
    EXPECT_FALSE(File::Exists(P("moved.bin").get()));
    File::Delete(P("moved.bin").get());  // nothing there: nothing to do
    EXPECT_FALSE(File::Exists(sr::Str(root.string()).get()));  // a folder is not a file
    EXPECT_FALSE(File::Exists(nullptr));
}

TEST_F(FileTest, FailuresNameThePath) {
    auto expectThrow = [](auto call, const std::string& path, const char* kind) {
        try {
            call();
            ADD_FAILURE() << "no exception for " << path;
        } catch (const sr::Error<System::IO::IOException>& error) {
            EXPECT_EQ(error.Exception()->GetClass()->Name(), kind) << path;
            EXPECT_NE(error.Exception()->MessageUtf8().find(path), std::string::npos) << error.what();
        }
    };
    std::string missing = (root / "missing.txt").string();
    std::string deep = (root / "no/such/x.txt").string();
    expectThrow([&] { File::ReadAllText(sr::Str(missing).get()); }, missing, "FileNotFoundException");
    expectThrow([&] { File::OpenText(sr::Str(missing).get()); }, missing, "FileNotFoundException");
    expectThrow([&] { File::Copy(sr::Str(missing).get(), P("y").get()); }, missing, "FileNotFoundException");
    expectThrow([&] { File::Move(sr::Str(missing).get(), P("y").get()); }, missing, "FileNotFoundException");
    expectThrow([&] { File::ReadAllBytes(sr::Str(deep).get()); }, deep, "DirectoryNotFoundException");
    expectThrow([&] { File::WriteAllText(sr::Str(deep).get(), sr::Str("x").get()); }, deep,
                "DirectoryNotFoundException");
    expectThrow([&] { File::ReadAllText(sr::Str(root.string()).get()); }, root.string(), "IOException");
    expectThrow([&] { File::WriteAllText(sr::Str(root.string()).get(), sr::Str("x").get()); }, root.string(),
                "IOException");
    EXPECT_THROW(File::ReadAllText(nullptr), sr::Error<System::ArgumentNullException>);
    EXPECT_THROW(File::ReadAllText(sr::Str("").get()), sr::Error<System::ArgumentException>);
}

TEST_F(FileTest, Folders) {
    auto deep = P("x/y/z");
    EXPECT_FALSE(Directory::Exists(deep.get()));
    Directory::CreateDirectory(deep.get());
    Directory::CreateDirectory(deep.get());
    EXPECT_TRUE(Directory::Exists(deep.get()));
    for (const char* name : {"b.txt", "a.txt", "c.dat", "a.txt.bak", "A.TXT"}) PutRaw(std::string("x/") + name, "");

    auto files = Directory::GetFiles(P("x").get(), sr::Str("*.txt").get());
    ASSERT_EQ(files->Length(), 2);  // case counts; the folder y is no file
    EXPECT_EQ(U((*files)[0]), (root / "x/a.txt").string());
    EXPECT_EQ(U((*files)[1]), (root / "x/b.txt").string());
    EXPECT_EQ(Directory::GetFiles(P("x").get())->Length(), 5);
    EXPECT_EQ(Directory::GetFiles(P("x").get(), sr::Str("?.t*").get())->Length(), 3);
    EXPECT_THROW(Directory::GetFiles(P("none").get()), sr::Error<System::IO::DirectoryNotFoundException>);

    EXPECT_THROW(Directory::Delete(P("x").get()), sr::Error<System::IO::IOException>);  // not empty
    EXPECT_THROW(Directory::Delete(P("x/a.txt").get()), sr::Error<System::IO::IOException>);
    Directory::Delete(P("x/y/z").get());
    EXPECT_FALSE(Directory::Exists(P("x/y/z").get()));
    Directory::Delete(P("x").get(), true);
    EXPECT_FALSE(Directory::Exists(P("x").get()));
    EXPECT_THROW(Directory::Delete(P("x").get()), sr::Error<System::IO::DirectoryNotFoundException>);
}

TEST(Path, TextOperations) {
    struct Case {
        const char* path;
        const char* fileName;
        const char* withoutExtension;
        const char* extension;
        const char* directory;  // nullptr: null
    };
    const Case cases[] = {
        {"a/b/c.txt", "c.txt", "c", ".txt", "a/b"},
        {"/a/b.tar.gz", "b.tar.gz", "b.tar", ".gz", "/a"},
        {"name", "name", "name", "", ""},
        {"a/b/", "", "", "", "a/b"},
        {"dir.d/file", "file", "file", "", "dir.d"},
        {"a//b", "b", "b", "", "a"},
        {"file.", "file.", "file", "", ""},
        {".hidden", ".hidden", "", ".hidden", ""},
        {"/x", "x", "x", "", "/"},
        {"/", "", "", "", nullptr},
    };
    for (const Case& c : cases) {
        auto path = sr::Str(c.path);
        EXPECT_EQ(U(Path::GetFileName(path.get())), c.fileName) << c.path;
        EXPECT_EQ(U(Path::GetFileNameWithoutExtension(path.get())), c.withoutExtension) << c.path;
        EXPECT_EQ(U(Path::GetExtension(path.get())), c.extension) << c.path;
        EXPECT_EQ(U(Path::GetDirectoryName(path.get())), c.directory ? c.directory : "<null>") << c.path;
    }
    EXPECT_EQ(Path::GetFileName(nullptr).get(), nullptr);
    EXPECT_EQ(Path::GetDirectoryName(sr::Str("").get()).get(), nullptr);

    const char* combine[][3] = {{"a", "b", "a/b"},    {"a/", "b", "a/b"}, {"a", "/abs", "/abs"},
                                {"", "b", "b"},       {"a", "", "a"},     {"/r", "x/y.txt", "/r/x/y.txt"}};
    for (auto& c : combine) EXPECT_EQ(U(Path::Combine(sr::Str(c[0]).get(), sr::Str(c[1]).get())), c[2]) << c[0];
    EXPECT_EQ(U(Path::Combine(sr::Str("a").get(), sr::Str("/b").get(), sr::Str("c").get())), "/b/c");
    EXPECT_THROW(Path::Combine(sr::Str("a").get(), nullptr), sr::Error<System::ArgumentNullException>);
}

TEST(Path, FullPathResolvesTheTextOnly) {
    std::string cwd = fs::current_path().string();
    std::string parent = fs::current_path().parent_path().string();
    const std::pair<const char*, std::string> cases[] = {
        {"a/../../b", (parent == "/" ? "" : parent) + "/b"},  // climbs above the current folder
        {"a/./b//c", cwd + "/a/b/c"},
        {"/x/../../y", "/y"},  // ".." at the root stays there
        {"/x/y/", "/x/y/"},
        {"/", "/"},
        {"/..", "/"},
        {"/a/b/..", "/a"},
    };
    for (const auto& [path, expected] : cases) EXPECT_EQ(U(Path::GetFullPath(sr::Str(path).get())), expected) << path;
    EXPECT_THROW(Path::GetFullPath(sr::Str(" ").get()), sr::Error<System::ArgumentException>);
    EXPECT_THROW(Path::GetFullPath(nullptr), sr::Error<System::ArgumentNullException>);
}

}  // namespace srtest_files
