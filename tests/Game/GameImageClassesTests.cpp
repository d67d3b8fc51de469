// The game image's classes, each with its parent and its counts of fields
// and methods, sorted: a change to how the image is assembled must not add,
// drop or change a class. ORVAN_WRITE_GAME_CLASSES=<file> writes the list
// instead, for a deliberate change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/Class.h"

namespace {

std::string ClassListing() {
    std::vector<std::string> rows;
    for (const sr::Class* klass : Game::RegisterImage_Game()->Classes()) {
        std::string row = klass->FullName();
        row += " : ";
        row += klass->Parent() != nullptr ? klass->Parent()->FullName() : "-";
        row += " fields " + std::to_string(klass->Fields().size());
        row += " methods " + std::to_string(klass->Methods().size());
        rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end());
    std::string text;
    for (const std::string& row : rows) text += row + "\n";
    return text;
}

TEST(GameImageClassesTest, TheImageHoldsTheListedClasses) {
    const std::string listing = ClassListing();
    if (const char* writeTo = std::getenv("ORVAN_WRITE_GAME_CLASSES"); writeTo != nullptr) {
        std::ofstream(writeTo) << listing;
        return;
    }
    const std::string goldenPath = std::string(ORVAN_SOURCE_DIR) + "/tests/Game/Golden/GameClasses.txt";
    std::ifstream golden(goldenPath);
    ASSERT_TRUE(golden) << goldenPath;
    const std::string expected((std::istreambuf_iterator<char>(golden)), std::istreambuf_iterator<char>());
    EXPECT_EQ(listing, expected);
}

}  // namespace
