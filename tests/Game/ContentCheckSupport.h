#pragma once
// The builder's checks over a small "mainData" of the game: the scene's
// objects after the global managers, built in a folder of the test's own.
#include <gtest/gtest.h>

#include <string>

#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace gamecontent {

using namespace databuilder_test;

inline std::string MainData(const std::string& scene) {
    std::string managers = GlobalManagerEntries();
    const std::string showcase = "\"Showcase.dll\"";
    managers.replace(managers.find(showcase), showcase.size(), "\"Game.dll\"");
    return "{\"file\": \"mainData\", \"objects\": [\n" + managers + ",\n" + scene + "\n]}\n";
}

// Builds `mainData`: it builds when `fault` is null, else the check refuses
// the object at the line of `marker` with that fault.
inline void ExpectBuild(const std::string& mainData, const char* check, const std::string& object,
                        const std::string& marker,
                        const char* fault) {
    TempFolder folder("content-checks");
    WriteSources(folder, {{"mainData.json", mainData}});
    const RunResult built = RunBuilder(folder.Path(), folder.Path() / "out");
    if (!fault) {
        EXPECT_EQ(built.status, 0) << built.output;
        return;
    }
    EXPECT_EQ(built.status, 1) << built.output;
    int line = 1;
    for (size_t i = 0; i < mainData.find(marker); ++i) line += mainData[i] == '\n';
    const std::string expected = "mainData.json:" + std::to_string(line) + ": the check \"" + check + "\" refuses \"" +
                                 object + "\" of mainData: " + fault;
    EXPECT_NE(built.output.find(expected), std::string::npos) << "wanted " << expected << "\n" << built.output;
}

}  // namespace gamecontent
