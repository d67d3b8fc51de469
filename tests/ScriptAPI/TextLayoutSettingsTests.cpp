#include <gtest/gtest.h>

#include "ScriptAPI/TextLayoutSettings.h"

namespace {

using namespace OrvanEngine;

TextLayoutSettings Base() {
    TextLayoutSettings s;
    s.color = Color(0.5f, 0.25f, 1.0f, 1.0f);
    s.fontSize = 14;
    s.firstFloat = 1.0f;
    s.secondFloat = 2.0f;
    s.firstInteger = 10;
    s.secondInteger = 40;
    s.extents = Vector2(200, 100);
    s.pivot = Vector2(0.5f, 0.5f);
    return s;
}

TEST(TextLayoutSettings, EqualityOfRequests) {
    TextLayoutSettings a = Base();
    struct Row {
        const char* what;
        void (*change)(TextLayoutSettings&);
        bool equal;
    } rows[] = {
        {"red less than one 8-bit step apart", [](TextLayoutSettings& s) { s.color.r = 0.501f; }, true},
        {"red a full step apart", [](TextLayoutSettings& s) { s.color.r = 0.51f; }, false},
        {"blue outside 0 to 1 clamps", [](TextLayoutSettings& s) { s.color.b = 3.0f; }, true},
        {"only the third flag", [](TextLayoutSettings& s) { s.thirdFlag = true; }, true},
        {"a float nearly the same", [](TextLayoutSettings& s) { s.secondFloat = 2.0000001f; }, true},
        {"font size", [](TextLayoutSettings& s) { s.fontSize = 15; }, false},
        {"first flag", [](TextLayoutSettings& s) { s.firstFlag = true; }, false},
        {"anchor", [](TextLayoutSettings& s) { s.anchor = TextAnchor::LowerRight; }, false},
        {"fourth integer", [](TextLayoutSettings& s) { s.fourthInteger = 1; }, false},
        {"pivot", [](TextLayoutSettings& s) { s.pivot.y = 0.6f; }, false},
        {"font style", [](TextLayoutSettings& s) { s.fontStyle = FontStyle::Bold; }, false},
    };
    for (const Row& r : rows) {
        TextLayoutSettings b = Base();
        r.change(b);
        EXPECT_EQ(a.Equals(b), r.equal) << r.what;
    }
    EXPECT_EQ(TextLayoutSettings::kDefaultGeneratorCapacity, 50);
}

TEST(TextLayoutSettings, FontsCompareAsEngineObjects) {
    TextLayoutSettings a = Base(), b = Base();
    // A font whose engine object is gone (never linked here) equals null.
    a.font = sr::Ref<Font>(static_cast<Font*>(sr::ObjectNew(Font::StaticClass())));
    EXPECT_TRUE(a.Equals(b));
    static int native;
    a.font->SetCachedPtr(&native);
    EXPECT_FALSE(a.Equals(b));
    b.font = a.font;
    EXPECT_TRUE(a.Equals(b));
}

}  // namespace
