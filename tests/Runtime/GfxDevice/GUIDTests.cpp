#include <gtest/gtest.h>

#include "Runtime/GfxDevice/GUID.h"

TEST(GUID, TextIsFourNativeWordsInHex) {
    EngineGUID guid;
    guid.data[0] = 1;
    guid.data[1] = 10;
    guid.data[2] = 305419896;
    guid.data[3] = 0;
    EXPECT_EQ("000000010000000a1234567800000000", GUIDToString(guid));
    guid.data[3] = 0xFFFFFFFFu;
    EXPECT_EQ("000000010000000a12345678ffffffff", GUIDToString(guid));
}

TEST(GUID, GeneratedIdentifiersDiffer) {
    EngineGUID a, b;
    GenerateGUID(a);
    GenerateGUID(b);
    EXPECT_FALSE(a == b);
    EXPECT_FALSE(a == EngineGUID());
}
