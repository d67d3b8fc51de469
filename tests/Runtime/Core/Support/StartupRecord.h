#pragma once
// What the engine start-up of this test binary produced: the log messages
// raised while it ran, the instance IDs of the first objects and the
// loaders' answers.
#include <string>
#include <vector>

namespace CoreTest {

struct StartupRecord {
    std::vector<std::string> messages;
    int firstRuntimeIDs[2] = {0, 0};
    int firstIDAfterFloor = 0;
    // What the two start-up loaders answered for the fake "mainData".
    std::string preloadResult;
    std::string loadResult;
};

StartupRecord& GetStartupRecord();

}  // namespace CoreTest
