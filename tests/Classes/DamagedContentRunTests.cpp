// The player on a copy of the game's built data with one file damaged: the
// main data or a level that fails to load ends the run with one message
// naming the file and why, and status 1 (in the summary too), instead of
// playing on with black frames or a scene half made. The shipped content
// stays as it is; each case damages its own copy.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/Classes/ClassesTestSupport.h"

namespace {

namespace fs = std::filesystem;

std::string Quote(const std::string& text) { return "'" + text + "'"; }

struct PlayerRun {
    int status = -1;
    std::string output;  // standard output, then error
};

PlayerRun RunPlayer(const fs::path& folder, const std::string& arguments) {
    const std::string out = (folder / "out.txt").string(), err = (folder / "err.txt").string();
    const int raw = std::system((Quote(ORVAN_PLAYER_PATH) + " " + arguments + " > " + Quote(out) + " 2> " +
                                 Quote(err)).c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, classestest::ReadText(out) + classestest::ReadText(err)};
}

enum class Damage { TruncatedToHalf, RandomBytes, Missing };

struct DamagedCase {
    const char* file;  // under Data/
    Damage damage;
    const char* why;   // the reason the message gives
};

void Apply(const fs::path& file, Damage damage) {
    switch (damage) {
        case Damage::TruncatedToHalf: fs::resize_file(file, fs::file_size(file) / 2); break;
        case Damage::RandomBytes: {
            const uintmax_t size = fs::file_size(file);
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            uint32_t state = 12345;
            for (uintmax_t i = 0; i < size; ++i) {
                state = state * 1103515245u + 12345u;
                out.put(char(state >> 24));
            }
            break;
        }
        case Damage::Missing: fs::remove(file); break;
    }
}

class DamagedContentRunTest : public ::testing::TestWithParam<DamagedCase> {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "orvan-damaged-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        top = pattern;
        fs::copy(ORVAN_GAME_BUNDLE_DIR, top / "bundle", fs::copy_options::recursive);
        fs::create_directory(top / "home");
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(top, ignored);
    }

    fs::path top;
};

TEST_P(DamagedContentRunTest, EndsTheRunNamingTheFileWithStatusOne) {
    const DamagedCase& damaged = GetParam();
    const fs::path file = top / "bundle" / "Data" / damaged.file;
    ASSERT_TRUE(fs::exists(file)) << file;
    Apply(file, damaged.damage);
    const fs::path summaryPath = top / "summary.json";
    const PlayerRun run = RunPlayer(top, "--data " + Quote((top / "bundle").string()) + " --home " +
                                       Quote((top / "home").string()) +
                                       " --screen 64x64@1 --frames 60 --now 2026-01-01T12:00:00Z --seed 7 --summary " +
                                       Quote(summaryPath.string()));
    const std::string message = std::string("The content file '") + damaged.file + "' cannot be loaded: " + damaged.why;
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("player: " + message), std::string::npos) << run.output;
    std::ifstream in(summaryPath);
    ASSERT_TRUE(in) << run.output;
    const nlohmann::json summary = nlohmann::json::parse(in);
    EXPECT_EQ(summary["status"], 1);
    EXPECT_NE(summary.value("stopped", "").find(message), std::string::npos) << summary.dump();
    // The run ends at the failed load: it does not play its frames out.
    EXPECT_LT(summary["framesPresented"].get<int>(), 60);
}

std::string CaseName(const ::testing::TestParamInfo<DamagedCase>& info) {
    std::string name = info.param.file;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    const char* damage[] = {"Truncated", "RandomBytes", "Missing"};
    return name + "_" + damage[int(info.param.damage)];
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedContentRunTest,
    ::testing::Values(DamagedCase{"mainData", Damage::TruncatedToHalf, "it is truncated: its header gives "},
                      DamagedCase{"mainData", Damage::RandomBytes, "it is no serialized file this player reads"},
                      DamagedCase{"level0", Damage::RandomBytes, "it is no serialized file this player reads"},
                      DamagedCase{"level1", Damage::RandomBytes, "it is no serialized file this player reads"},
                      DamagedCase{"level1", Damage::TruncatedToHalf, "it is truncated: its header gives "},
                      DamagedCase{"level1", Damage::Missing, "it is missing"}),
    CaseName);

}  // namespace
