#include <gtest/gtest.h>
TEST(TLSF, Placeholder) { SUCCEED(); }
