// The screen manager's blit texture, through which the scaled present draws
// a surface's render texture.
#include <gtest/gtest.h>

#include "Runtime/Player/ScreenManager.h"

TEST(LowerResBlitTexture, TheScreenManagerKeepsOneTextureThatWrapsThePicture) {
    InitScreenManager();
    ScreenManager& screen = GetScreenManager();
    LowerResBlitTexture& first = screen.GetLowerResBlitTexture();
    EXPECT_EQ(&screen.GetLowerResBlitTexture(), &first);
    EXPECT_NE(first.GetInstanceID(), 0);
    EXPECT_EQ(first.GetHideFlags(), 13);
    EXPECT_EQ(first.GetDimension(), kTexDim2D);
    EXPECT_FALSE(first.HasMipMap());
    EXPECT_EQ(first.CountMipmaps(), 1);
    EXPECT_FALSE(first.ExtractImage(nullptr, 0));
    EXPECT_FALSE(first.IsReadable());

    first.SetSource(320, 200);
    EXPECT_EQ(first.GetDataWidth(), 320);
    EXPECT_EQ(first.GetDataHeight(), 200);
    EXPECT_FLOAT_EQ(first.GetTexelSize().x, 1.f / 320.f);
    EXPECT_FLOAT_EQ(first.GetTexelSize().y, 1.f / 200.f);
    EXPECT_EQ(&GetScreenManager().GetLowerResBlitTexture(), &first);
}
