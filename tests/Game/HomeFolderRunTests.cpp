// The player on a home folder it cannot use: the start-up ends with one
// message naming the folder and status 1, and nothing is written anywhere
// else (the file system's root and the current folder stay as they were).
// The homes that only permissions spoil are played as an unprivileged user,
// where the machine lets the test switch to one.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace {

namespace fs = std::filesystem;
using databuilder_test::Quote;
using databuilder_test::RunCommand;

std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder, ignored)) names.insert(entry.path().filename().string());
    return names;
}

// How to run a command as nobody, or "" where the machine does not allow it.
std::string AsNobody() {
    if (::geteuid() != 0 || !fs::exists("/usr/bin/setpriv")) return "";
    if (RunCommand("/usr/bin/setpriv --reuid=nobody --regid=nogroup --clear-groups true").status != 0) return "";
    return "/usr/bin/setpriv --reuid=nobody --regid=nogroup --clear-groups ";
}

class HomeFolderRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "orvan-home-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        top = pattern;
        fs::permissions(top, fs::perms::all);  // another user's homes are made in it
        cwd = top / "cwd";
        fs::create_directory(cwd);
        fs::permissions(cwd, fs::perms::all);  // a write there would land
    }
    void TearDown() override {
        std::error_code ignored;
        for (const auto& entry : fs::recursive_directory_iterator(top, ignored))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(top, ignored);
    }
    databuilder_test::RunResult Play(const fs::path& home, const std::string& as = "") const {
        return RunCommand("cd " + Quote(cwd.string()) + " && " + as + Quote(ORVAN_PLAYER_PATH) + " --data " +
                          Quote(ORVAN_GAME_BUNDLE_DIR) + " --home " + Quote(home.string()) +
                          " --screen 64x64@1 --frames 5");
    }
    void ExpectRefused(const fs::path& home, const std::string& folder, const std::string& as = "") const {
        const std::set<std::string> root = Names("/");
        const databuilder_test::RunResult run = Play(home, as);
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(run.output.find(folder + " cannot be used"), std::string::npos) << run.output;
        EXPECT_EQ(Names("/"), root);
        EXPECT_TRUE(Names(cwd).empty()) << *Names(cwd).begin();
    }

    fs::path top, cwd;
};

TEST_F(HomeFolderRunTest, AHomeThatIsAFileOrWhoseDocumentsIsAFileStopsTheStart) {
    std::ofstream(top / "file") << "not a folder";
    ExpectRefused(top / "file", (top / "file").string());
    fs::create_directory(top / "home");
    std::ofstream(top / "home" / "Documents") << "not a folder";
    ExpectRefused(top / "home", (top / "home" / "Documents").string());
}

TEST_F(HomeFolderRunTest, AHomeTheUserCannotReadOrWriteStopsTheStart) {
    const std::string as = AsNobody();
    if (as.empty()) GTEST_SKIP() << "skipped: this machine cannot run the player as an unprivileged user";
    // Owned by root: read-only and unreadable to nobody.
    fs::create_directories(top / "readonly");
    fs::permissions(top / "readonly", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                          fs::perms::others_read | fs::perms::others_exec);
    ExpectRefused(top / "readonly", (top / "readonly").string(), as);
    fs::create_directories(top / "closed");
    fs::permissions(top / "closed", fs::perms::owner_all);
    ExpectRefused(top / "closed", (top / "closed").string(), as);
    // A usable home whose Documents another user locked.
    fs::create_directories(top / "shared" / "Documents");
    ::chown((top / "shared").c_str(), 65534, 65534);
    fs::permissions(top / "shared" / "Documents", fs::perms::owner_all);
    ExpectRefused(top / "shared", (top / "shared" / "Documents").string(), as);
}

}  // namespace
