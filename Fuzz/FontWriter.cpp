#include "Fuzz/FontWriter.h"

#include <initializer_list>
#include <iterator>
#include <utility>

namespace {

// Big-endian table data.
class TableBytes {
public:
    TableBytes& U16(uint32_t v) {
        m_Bytes.push_back(uint8_t(v >> 8));
        m_Bytes.push_back(uint8_t(v));
        return *this;
    }
    TableBytes& U32(uint32_t v) { return U16(v >> 16).U16(v & 0xFFFF); }
    TableBytes& I16(int v) { return U16(uint32_t(uint16_t(int16_t(v)))); }
    TableBytes& U16s(std::initializer_list<uint32_t> values) {
        for (uint32_t v : values) U16(v);
        return *this;
    }
    TableBytes& Byte(uint8_t v) {
        m_Bytes.push_back(v);
        return *this;
    }
    const std::vector<uint8_t>& Bytes() const { return m_Bytes; }

private:
    std::vector<uint8_t> m_Bytes;
};

uint32_t Tag(const char* t) { return uint32_t(t[0]) << 24 | uint32_t(t[1]) << 16 | uint32_t(t[2]) << 8 | uint32_t(t[3]); }

uint32_t CheckSum(const std::vector<uint8_t>& bytes) {
    uint32_t sum = 0;
    for (size_t i = 0; i < bytes.size(); ++i) sum += uint32_t(bytes[i]) << (24 - 8 * (i % 4));
    return sum;
}

}  // namespace

std::vector<uint8_t> WriteSeedTrueTypeFont() {
    constexpr int kUnitsPerEm = 1000;
    // Glyph 1: one contour of three on-curve points, (0,0) (250,700) (500,0).
    TableBytes glyph;
    glyph.I16(1).I16(0).I16(0).I16(500).I16(700);
    glyph.U16(2).U16(0);  // last point of the contour, no instructions
    glyph.Byte(0x01).Byte(0x01).Byte(0x01);
    glyph.I16(0).I16(250).I16(250);
    glyph.I16(0).I16(700).I16(-700);
    TableBytes glyf = glyph;
    if (glyf.Bytes().size() % 2) glyf.Byte(0);
    const uint32_t glyfSize = uint32_t(glyf.Bytes().size());

    TableBytes head;
    head.U32(0x00010000).U32(0x00010000).U32(0).U32(0x5F0F3CF5).U16(0x000B).U16(kUnitsPerEm);
    head.U32(0).U32(0).U32(0).U32(0);  // created, modified
    head.I16(0).I16(0).I16(500).I16(700).U16(0).U16(8).I16(2).I16(0).I16(0);
    TableBytes hhea;
    hhea.U32(0x00010000).I16(800).I16(-200).I16(0).U16(600).I16(0).I16(0).I16(500);
    hhea.I16(1).I16(0).I16(0).U16s({0, 0, 0, 0}).I16(0).U16(2);
    TableBytes maxp;
    maxp.U32(0x00010000).U16s({2, 3, 1, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0});
    TableBytes hmtx;
    hmtx.U16(500).I16(0).U16(600).I16(0);
    TableBytes loca;
    loca.U16s({0, 0, glyfSize / 2});
    // Two segments: 'A' to glyph 1 and the closing 0xFFFF.
    TableBytes cmap;
    cmap.U16(0).U16(1).U16(3).U16(1).U32(12);
    cmap.U16(4).U16(32).U16(0).U16(4).U16(4).U16(1).U16(0);
    cmap.U16s({'A', 0xFFFF, 0, 'A', 0xFFFF}).U16(uint16_t(1 - 'A')).U16(1).U16s({0, 0});
    TableBytes name;
    name.U16(0).U16(0).U16(6);
    TableBytes post;
    post.U32(0x00030000).U32(0).I16(-100).I16(50).U32(0).U32(0).U32(0).U32(0).U32(0);

    // Sorted by tag, as the table directory must be.
    const std::pair<const char*, const TableBytes*> tables[] = {
        {"cmap", &cmap}, {"glyf", &glyf}, {"head", &head}, {"hhea", &hhea}, {"hmtx", &hmtx},
        {"loca", &loca}, {"maxp", &maxp}, {"name", &name}, {"post", &post},
    };
    const uint16_t count = uint16_t(std::size(tables));
    TableBytes font;
    font.U32(0x00010000).U16(count).U16(128).U16(3).U16(count * 16 - 128);
    uint32_t offset = 12 + 16 * count;
    for (const auto& [tag, table] : tables) {
        const uint32_t size = uint32_t(table->Bytes().size());
        font.U32(Tag(tag)).U32(CheckSum(table->Bytes())).U32(offset).U32(size);
        offset += (size + 3) & ~3u;
    }
    std::vector<uint8_t> bytes = font.Bytes();
    for (const auto& entry : tables) {
        const std::vector<uint8_t>& table = entry.second->Bytes();
        bytes.insert(bytes.end(), table.begin(), table.end());
        bytes.resize((bytes.size() + 3) & ~size_t(3), 0);
    }
    return bytes;
}
