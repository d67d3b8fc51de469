// The lock-on on the game's content, played by the player: a jump as the
// track's leaping enemy comes out of the water ahead locks it, once, at a
// point on screen where the reticules are drawn: the captured frames show
// their green rings there while the lock holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/Game/GameRun.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/CapturedFrame.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace gametest {
namespace {
namespace lockonboot {

using namespace databuilder_test;
namespace fs = std::filesystem;

// The frame of a lock-on line ("frame F Class lane L at X,Y") and its point.
struct LockLine {
    int frame = 0, x = 0, y = 0;
    std::string enemy;
};
LockLine ParseLock(const std::string& line) {
    LockLine lock;
    char name[64] = {};
    int lane = 0;
    EXPECT_EQ(std::sscanf(line.c_str(), "frame %d %63s lane %d at %d,%d", &lock.frame, name, &lane, &lock.x, &lock.y), 5)
        << line;
    lock.enemy = name;
    return lock;
}

// The file name of the captured frame n.
std::string CapturedFrameName(int n) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06d.png", n);
    return name;
}

// The pixels of the locked colour (a strong green) in the 100-pixel square
// around the lock's point.
int ReticulePixelsAround(const CapturedFrame& frame, const LockLine& lock) {
    int count = 0;
    for (int y = std::max(0, lock.y - 50); y < std::min(frame.image.height, lock.y + 50); ++y)
        for (int x = std::max(0, lock.x - 50); x < std::min(frame.image.width, lock.x + 50); ++x) {
            const std::array<int, 3> c = frame.At(x, y);
            count += c[1] > 180 && c[0] < 80 && c[2] < 80;
        }
    return count;
}

TEST(LockOnBoot, AJumpLocksTheLeapingEnemyAheadOnceAndItsReticulesShowAroundItsPointOnScreen) {
    TempFolder folder("lock-on-boot");
    gamerun::StartPastTheTutorial(folder.Path());
    const fs::path script = fs::path(ORVAN_DATA_SOURCE_DIR) / "Game" / "Runs" / "lock-on-run.input";
    const RunResult run = gamerun::PlayGame(folder.Path(), 330,
                                            "--seed 5 --input " + Quote(script.string()) + " --capture " +
                                                Quote(folder.Path().string()),
                                            ORVAN_GAME_BUNDLE_DIR, "320x240@1");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");
    // One lock, on the leaping enemy in the hero's lane, announced once.
    const std::vector<std::string> locks = gamerun::SummaryList(summary, "hero lock-ons");
    ASSERT_EQ(locks.size(), 1u) << summary;
    EXPECT_EQ(gamerun::EventCount(summary, "TargetAcquired"), 1u) << summary;
    const LockLine lock = ParseLock(locks[0]);
    EXPECT_EQ(lock.enemy, "LeapingEnemy");
    ASSERT_GT(lock.x, 20);
    ASSERT_LT(lock.x, 300);
    ASSERT_GT(lock.y, 20);
    ASSERT_LT(lock.y, 220);
    // The frames: the reticules' green stands around that point while the
    // lock holds, and not before it.
    EXPECT_EQ(ReticulePixelsAround(CapturedFrame(folder.Path() / CapturedFrameName(lock.frame - 3)), lock), 0);
    for (int frame : {lock.frame, lock.frame + 2})
        EXPECT_GT(ReticulePixelsAround(CapturedFrame(folder.Path() / CapturedFrameName(frame)), lock), 200) << frame;
}

}  // namespace lockonboot
}  // namespace
}  // namespace gametest
