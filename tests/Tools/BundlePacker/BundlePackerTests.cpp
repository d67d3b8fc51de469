#include <gtest/gtest.h>

#include <lzma.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "Tools/BundlePacker/BundlePacker.h"

using bundlepacker::BundleFile;
using bundlepacker::PackOptions;
using bundlepacker::PackResult;

namespace {

uint32_t BE32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | uint32_t(b[at + 3]);
}

std::string CString(const std::vector<uint8_t>& b, size_t& at) {
    std::string text(reinterpret_cast<const char*>(&b[at]));
    at += text.size() + 1;
    return text;
}

std::vector<BundleFile> TwoFiles() {
    std::vector<uint8_t> first(150000), second(777);
    for (size_t i = 0; i < first.size(); ++i) first[i] = uint8_t(i * 7);
    for (size_t i = 0; i < second.size(); ++i) second[i] = uint8_t(i * 13 + 1);
    return {{"CAB-first", first}, {"CAB-first.resS", second}};
}

struct Header {
    std::string signature;
    uint32_t version, headerSize, ready, levels, levelEnd, complete;
};

Header ParseHeader(const std::vector<uint8_t>& b) {
    Header h{};
    size_t at = 0;
    h.signature = CString(b, at);
    h.version = BE32(b, at), at += 4;
    CString(b, at);
    CString(b, at);
    at += 4;  // unused size
    h.headerSize = BE32(b, at), at += 4;
    h.ready = BE32(b, at), at += 4;
    h.levels = BE32(b, at), at += 4;
    at += 4;  // unused level value
    h.levelEnd = BE32(b, at), at += 4;
    h.complete = BE32(b, at), at += 4;
    return h;
}

// The directory of an uncompressed body: (name, offset, size).
void CheckBody(const std::vector<uint8_t>& body, const std::vector<BundleFile>& files) {
    size_t at = 0;
    ASSERT_EQ(BE32(body, at), files.size());
    at += 4;
    for (const BundleFile& file : files) {
        EXPECT_EQ(CString(body, at), file.name);
        const uint32_t offset = BE32(body, at), size = BE32(body, at + 4);
        at += 8;
        EXPECT_EQ(offset % 16, 0u);
        ASSERT_EQ(size, file.data.size());
        EXPECT_EQ(std::memcmp(&body[offset], file.data.data(), size), 0);
    }
    EXPECT_LE(at, 102400u);
}

}  // namespace

TEST(BundlePacker, StoredStreamLayout) {
    const std::vector<BundleFile> files = TwoFiles();
    PackOptions options;
    options.compressed = false;
    const PackResult packed = bundlepacker::Pack(files, options);
    ASSERT_TRUE(packed.ok) << packed.error;
    const Header h = ParseHeader(packed.bytes);
    EXPECT_EQ(h.signature, "OrvanRaw");
    EXPECT_GE(h.version, 2u);
    EXPECT_EQ(h.headerSize, packed.headerSize);
    EXPECT_EQ(h.ready, 1u);
    EXPECT_EQ(h.levels, 1u);
    EXPECT_EQ(h.complete, packed.bytes.size());
    EXPECT_EQ(h.levelEnd, packed.bytes.size() - h.headerSize);
    CheckBody(std::vector<uint8_t>(packed.bytes.begin() + h.headerSize, packed.bytes.end()), files);

    uLong crc = crc32(0L, Z_NULL, 0);
    for (const BundleFile& f : files) crc = crc32(crc, f.data.data(), uInt(f.data.size()));
    EXPECT_EQ(packed.crc, uint32_t(crc));

    options.streamVersion = 1;
    EXPECT_FALSE(bundlepacker::Pack(files, options).ok);  // a stored body needs the complete size
}

TEST(BundlePacker, CompressedBodyIsClassicLzmaWithoutEndMarker) {
    const std::vector<BundleFile> files = TwoFiles();
    const PackResult packed = bundlepacker::Pack(files, PackOptions{});
    ASSERT_TRUE(packed.ok) << packed.error;
    const Header h = ParseHeader(packed.bytes);
    EXPECT_EQ(h.signature, "OrvanWeb");
    EXPECT_EQ(h.levelEnd, packed.uncompressedBodySize);
    const uint8_t* lzma = packed.bytes.data() + h.headerSize;
    EXPECT_EQ(lzma[0], 0x5D);  // lc 3, lp 0, pb 2
    uint32_t dictionary = 0;
    uint64_t size = 0;
    for (int i = 0; i < 4; ++i) dictionary |= uint32_t(lzma[1 + i]) << (8 * i);
    for (int i = 0; i < 8; ++i) size |= uint64_t(lzma[5 + i]) << (8 * i);
    EXPECT_LE(dictionary, 8388608u);
    EXPECT_EQ(size, packed.uncompressedBodySize);

    // The data decodes with the size known and no end marker allowed.
    lzma_options_lzma options{};
    options.dict_size = dictionary;
    options.lc = 3;
    options.lp = 0;
    options.pb = 2;
    options.ext_size_low = uint32_t(size);
    options.ext_size_high = 0;
    lzma_filter filters[2] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
    lzma_stream stream = LZMA_STREAM_INIT;
    ASSERT_EQ(lzma_raw_decoder(&stream, filters), LZMA_OK);
    std::vector<uint8_t> body(size);
    stream.next_in = lzma + 13;
    stream.avail_in = packed.bytes.size() - h.headerSize - 13;
    stream.next_out = body.data();
    stream.avail_out = body.size();
    EXPECT_EQ(lzma_code(&stream, LZMA_FINISH), LZMA_STREAM_END);
    EXPECT_EQ(stream.avail_in, 0u);
    lzma_end(&stream);
    CheckBody(body, files);
}

TEST(BundlePacker, RefusesWhatTheReaderCannotTake) {
    std::vector<BundleFile> many;
    for (int i = 0; i < 5000; ++i) many.push_back({"CAB-" + std::string(20, 'x') + std::to_string(i), {1}});
    const PackResult packed = bundlepacker::Pack(many, PackOptions{});
    EXPECT_FALSE(packed.ok);
    EXPECT_NE(packed.error.find("102400"), std::string::npos);
    EXPECT_FALSE(bundlepacker::Pack({{"", {1}}}, PackOptions{}).ok);
}
