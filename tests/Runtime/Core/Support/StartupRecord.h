#pragma once
// What the engine start-up of this test binary produced: the log messages
// raised while it ran and the instance IDs of the first objects.
#include <string>
#include <vector>

namespace CoreTest {

struct StartupRecord {
    std::vector<std::string> messages;
    int firstRuntimeIDs[2] = {0, 0};
    int firstIDAfterFloor = 0;
};

StartupRecord& GetStartupRecord();

}  // namespace CoreTest
