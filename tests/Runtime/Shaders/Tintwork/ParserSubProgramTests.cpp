#include <gtest/gtest.h>

#include "Runtime/Shaders/Tintwork/Parser/ParserShader.h"

TEST(ParserSubProgram, NewRecordHasUnboundChannelsAndEmptyLists) {
    Tintwork::ParserSubProgram program;
    for (int i = 0; i < Tintwork::ParserBindChannels::kTargetCount; ++i)
        EXPECT_EQ(program.channels.targets[i], -1) << i;
    EXPECT_EQ(program.channels.targetMask, 0u);
    EXPECT_EQ(program.channels.sourceMask, 0u);
    EXPECT_TRUE(program.programText.empty());
    EXPECT_EQ(program.keywords, 0u);
    EXPECT_GE(program.vectorParams.capacity(), 8u);
    EXPECT_GE(program.matrixParams.capacity(), 4u);
    EXPECT_GE(program.textureParams.capacity(), 4u);
}
