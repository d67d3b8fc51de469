// A sprite's padding trimmed off its rectangle by the builder: the texture
// rectangle, its offset and the mesh shrink by it, around the same pivot.
#include <gtest/gtest.h>

#include "Runtime/Core/Objects/DestroyRules.h"
#include "Runtime/Graphics/Sprite.h"
#include "Tools/DataBuilder/BuildError.h"
#include "Tools/DataBuilder/SpriteSource.h"
#include "Tools/DataBuilder/TextValue.h"

namespace {

// The engine runs in this binary (AnimatorOnBuiltDataTests.cpp starts it).
struct SpriteHolder {
    Sprite* sprite = static_cast<Sprite*>(Object::CreateByClassID(kClassSprite, 0, kMemBaseObject, kCreateObjectDefault));
    ~SpriteHolder() { DestroySingleObject(sprite); }
};

TEST(SpriteSourceOnTheEngine, APaddingShrinksTheTextureRectangleAndTheMeshButKeepsTheRectangle) {
    SpriteHolder holder;
    Sprite& sprite = *holder.sprite;
    sprite.SetRect(Rectf(8, 0, 64, 32));
    sprite.SetPixelsToUnits(16);
    ApplySpriteSource(sprite, ParseTextDocument("{\"pivot\": [0, 0], \"padding\": [2, 4, 6, 8]}", "s.json"), "s.json");
    EXPECT_EQ(sprite.GetPadding(), Vector4f(2, 4, 6, 8));
    const SpriteRenderData& rd = sprite.GetRenderData();
    EXPECT_EQ(rd.textureRect, Rectf(10, 4, 56, 20));
    EXPECT_EQ(sprite.GetRect(), Rectf(8, 0, 64, 32));
    ASSERT_EQ(rd.vertices.size(), 4u);
    EXPECT_FLOAT_EQ(rd.vertices[0].position[0], 2.0f / 16);  // the lower left corner inside the padding
    EXPECT_FLOAT_EQ(rd.vertices[0].position[1], 4.0f / 16);
    EXPECT_FLOAT_EQ(rd.vertices[2].position[0], 58.0f / 16);
    EXPECT_FLOAT_EQ(rd.vertices[2].position[1], 24.0f / 16);
    // The mapping into the texture starts at the texture rectangle's corner.
    const Vector4f t = rd.uvTransform;
    EXPECT_FLOAT_EQ(rd.vertices[0].position[0] * t.x + t.y, 10);
    EXPECT_FLOAT_EQ(rd.vertices[0].position[1] * t.z + t.w, 4);

    ApplySpriteSource(sprite, ParseTextDocument("{}", "s.json"), "s.json");
    EXPECT_EQ(sprite.GetPadding(), Vector4f(0, 0, 0, 0));
}

TEST(SpriteSourceOnTheEngine, APaddingThatIsNotFourWholePixelsOrLeavesNothingIsRefused) {
    for (const char* padding : {"[1, 2, 3]", "[1, 2, 3, 0.5]", "[-1, 0, 0, 0]", "[30, 0, 34, 0]", "[0, 16, 0, 16]"}) {
        SCOPED_TRACE(padding);
        SpriteHolder holder;
        holder.sprite->SetRect(Rectf(0, 0, 64, 32));
        const TextValue source = ParseTextDocument(std::string("{\"padding\": ") + padding + "}", "s.json");
        EXPECT_THROW(ApplySpriteSource(*holder.sprite, source, "s.json"), BuildError);
    }
}

}  // namespace
