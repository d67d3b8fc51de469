#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/GfxDevice/ShaderErrors.h"

namespace {

std::vector<std::string> Listed(const ShaderErrors& errors) {
    std::vector<std::string> out;
    for (const auto& e : errors.GetErrors()) out.push_back(std::to_string(e.line) + (e.warning ? " w " : " e ") + e.message);
    return out;
}

TEST(ShaderErrors, OrderedErrorsFirstThenLineThenMessageWithoutDuplicates) {
    ShaderErrors errors;
    errors.AddError("late warning", 1, true);
    errors.AddError("b", 7, false);
    errors.AddError("a", 7, false);
    errors.AddError("first", -1, false);
    errors.AddError("b", 7, false);
    errors.AddError("b", 7, false, true);  // equal but for the keep flag: still the same entry
    EXPECT_EQ(Listed(errors), (std::vector<std::string>{"-1 e first", "7 e a", "7 e b", "1 w late warning"}));
    EXPECT_TRUE(errors.HasErrors());
}

TEST(ShaderErrors, WarningsAloneAreNoErrorsAndTransientEntriesClear) {
    ShaderErrors errors;
    errors.AddError("note", -1, true);
    EXPECT_FALSE(errors.HasErrors());
    errors.AddError("kept", 3, false, true);
    errors.AddError("parse", 4, false);
    errors.ClearTransient();
    EXPECT_EQ(Listed(errors), std::vector<std::string>{"3 e kept"});
    EXPECT_TRUE(errors.HasErrors());
}

}  // namespace
