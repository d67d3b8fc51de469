#include <gtest/gtest.h>

#include "Runtime/IMGUI/Scripting/GUICoreBindings.h"
#include "tests/Runtime/Core/Logging/LogCapture.h"

namespace {

TEST(GUIContentFromScript, ANullContentWarnsAndReadsAsEmpty) {
    GUIContent& temp = GUIContent::Temp();
    temp.text = u"left over";
    temp.tooltip = u"tip";
    temp.image = 3;
    logtest::LogCapture log;
    EXPECT_EQ(&GUIContentTempFromScript(nullptr), &temp);
    EXPECT_TRUE(temp.text.empty());
    EXPECT_TRUE(temp.tooltip.empty());
    EXPECT_EQ(temp.image, 0);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Messages()[0], "GUIContent is null. Use GUIContent.none.");
    EXPECT_EQ(log.Entries()[0].mode, kLogWarning);
}

}  // namespace
