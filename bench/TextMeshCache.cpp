// Finding a 200-character text in the text mesh cache (with 20 other texts
// cached) against laying the same text out afresh. Target: the hit at
// least 20 times faster.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextLayout.h"
#include "Runtime/Text/TextMeshCache.h"
#include "Runtime/Text/TextModule.h"
#include "bench/BenchEngine.h"

namespace {

const ColorRGBA32 kWhite(255, 255, 255, 255);

// A font of fixed metrics: glyphs 8 x 10 with an advance of 10.
Font& BenchFont() {
    static Font* font = [] {
        auto* f = static_cast<Font*>(Object::CreateByClassID(kClassFont));
        f->SetFontSize(10);
        f->SetLineSpacing(12.f);
        Font::CharacterInfos infos;
        for (unsigned code = 32; code < 127; ++code) {
            CharacterInfo info;
            info.index = code;
            info.uv = Rectf(0.f, 0.f, 0.1f, 0.1f);
            info.vert = Rectf(0.f, 0.f, 8.f, -10.f);
            info.width = code == ' ' ? 5.f : 10.f;
            infos.push_back(info);
        }
        f->SetCharacterInfos(infos);
        f->RebuildCharacterTables();
        return f;
    }();
    return *font;
}

std::u16string Text() {
    std::u16string text;
    const char16_t* words[] = {u"Collect ", u"the ", u"rings ", u"and ", u"run ", u"faster! "};
    for (size_t i = 0; text.size() < 200; ++i) text += words[i % 6];
    text.resize(200);
    return text;
}

TextMeshCacheEntry* Request(const std::u16string& text) {
    return TextMeshCache::Get(text, &BenchFont(), 0, 0, true, true, kWhite, 0, 300.f, 4.f, 1.f, 0);
}

void BM_TextMeshCacheHit(benchmark::State& state) {
    const std::u16string text = Text();
    TextMeshCache::Flush();
    for (int i = 0; i < 20; ++i) Request(text.substr(0, size_t(180 + i)));
    Request(text);
    for (auto _ : state) benchmark::DoNotOptimize(Request(text));
}
BENCHMARK(BM_TextMeshCacheHit);

void BM_FreshTextLayout(benchmark::State& state) {
    const std::u16string text = Text();
    TextLayoutSettings settings;
    settings.maxWidth = 300.f;
    std::vector<TextVertex> vertices(4 * (text.size() + 1));
    for (auto _ : state) {
        TextLayout layout(BenchFont(), text, settings);
        benchmark::DoNotOptimize(layout.Layout(vertices.data()));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FreshTextLayout);

}  // namespace

int main(int argc, char** argv) {
    GetModuleRegistry().Register(&RegisterTextModule);
    // Target: at least 20.
    return Bench::RunWithRatios(argc, argv, {
        {"fresh layout / cache hit", "BM_FreshTextLayout", "BM_TextMeshCacheHit"},
    });
}
