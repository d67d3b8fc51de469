#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

#include "Plugins/Telemetry/TelemetryCodecs.h"
#include "Plugins/Telemetry/TelemetryEncryption.h"

namespace {

std::string Inflate(const TelemetryBytes& gzip) {
    z_stream s{};
    EXPECT_EQ(inflateInit2(&s, 31), Z_OK);  // gzip wrapper only
    s.next_in = const_cast<Bytef*>(gzip.data());
    s.avail_in = static_cast<uInt>(gzip.size());
    std::string out;
    int r;
    do {
        char chunk[512];
        s.next_out = reinterpret_cast<Bytef*>(chunk);
        s.avail_out = sizeof chunk;
        r = inflate(&s, Z_NO_FLUSH);
        out.append(chunk, sizeof chunk - s.avail_out);
    } while (r == Z_OK);
    EXPECT_EQ(r, Z_STREAM_END);
    EXPECT_EQ(s.avail_in, 0u);  // one member, nothing after it
    inflateEnd(&s);
    return out;
}

std::string Text(const std::optional<TelemetryBytes>& bytes) { return std::string(bytes->begin(), bytes->end()); }

TEST(TelemetryCodecsTest, Base64DecodesTheEdgeCases) {
    EXPECT_EQ(TelemetryBase64::encode(TelemetryBytesOf("abc")), "YWJj");
    EXPECT_EQ(TelemetryBase64::encode(TelemetryBytesOf("ab")), "YWI=");
    EXPECT_EQ(TelemetryBase64::encode(TelemetryBytesOf("a")), "YQ==");
    struct Case {
        const char* text;
        std::optional<std::string> bytes;
    } cases[] = {
        {"YWJj", "abc"}, {"", ""}, {"YQ==", "a"}, {"Q===", ""}, {"YWJj====", "abc"},
        {"YWJjZ", std::nullopt},                              // length 5
        {"YW*j", "a`#"},                                      // '*' reads as 0
        {"YW\xc3\xa9", std::nullopt},                         // not ASCII
    };
    for (const Case& c : cases) {
        std::optional<TelemetryBytes> out = TelemetryBase64::decode(c.text);
        ASSERT_EQ(out.has_value(), c.bytes.has_value()) << c.text;
        if (out) {
            EXPECT_EQ(Text(out), *c.bytes) << c.text;
        }
    }
}

TEST(TelemetryCodecsTest, CrcLacksTheFinalInversion) {
    EXPECT_EQ(TelemetryCrc::generateFromString("abc"), 0xCADBBE3Du);
    EXPECT_EQ(TelemetryCrc::generateFromString(""), 0u);
    EXPECT_EQ(TelemetryCrc::generateFromString("abc"), ~crc32(0, reinterpret_cast<const Bytef*>("abc"), 3) & 0xFFFFFFFFu);
    EXPECT_EQ(TelemetryGzip::hexval(TelemetryBytesOf("abc")), "616263");
}

TEST(TelemetryCodecsTest, GzipOutputInflatesBack) {
    EXPECT_FALSE(TelemetryGzip::compressGZip({}).has_value());
    std::string big;
    for (int i = 0; i < 20000; ++i) big += char('a' + (i * 7919) % 26);  // several output steps
    for (const std::string& input : {std::string("x"), std::string("{\"e\":\"jump\"}"), big}) {
        std::optional<TelemetryBytes> gz = TelemetryGzip::compressGZip(TelemetryBytesOf(input));
        ASSERT_TRUE(gz.has_value());
        EXPECT_EQ((*gz)[0], 0x1f);
        EXPECT_EQ((*gz)[1], 0x8b);
        EXPECT_EQ(Inflate(*gz), input);
    }
}

TEST(TelemetryCodecsTest, JsonIsCompactAndKeepsMemberOrder) {
    using host::Value;
    EXPECT_EQ(TelemetryJson::convertToJSONRepresentation(Value::MakeDictionary()), "{}");
    Value map = Value::MakeDictionary();
    map.set("z", Value::String("a\tb/c\"\\\x01\xc3\xa9"));
    map.set("a", Value::Int64(3));
    map.set("b", Value::Bool(true));
    map.set("l", Value::MakeArray({Value::String("x"), Value::Null()}));
    EXPECT_EQ(TelemetryJson::convertToJSONRepresentation(map),
              "{\"z\":\"a\\tb/c\\\"\\\\\\u0001\xc3\xa9\",\"a\":3,\"b\":true,\"l\":[\"x\",null]}");
    map.set("when", Value::MakeDate(0));
    EXPECT_FALSE(TelemetryJson::convertToJSONRepresentation(map).has_value());
    EXPECT_FALSE(TelemetryJson::convertToJSONRepresentation(Value::String("top")).has_value());
    Value nested = Value::MakeArray();
    for (int depth = 1; depth < 512; ++depth) nested = Value::MakeArray({nested});
    EXPECT_TRUE(TelemetryJson::convertToJSONRepresentation(nested).has_value());  // 512 levels
    EXPECT_FALSE(TelemetryJson::convertToJSONRepresentation(Value::MakeArray({nested})).has_value());
}

TEST(TelemetryEncryptionTest, AesEcbRoundTripsAndRejectsBadKeys) {
    std::string key = TelemetryEncryption::generateAesKey();
    std::string other = TelemetryEncryption::generateAesKey();
    EXPECT_NE(key, other);
    EXPECT_EQ(key.size(), 24u);
    EXPECT_EQ(TelemetryBase64::decode(key)->size(), 16u);

    std::optional<TelemetryBytes> empty = TelemetryEncryption::encryptDataWithAes({}, key);
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(empty->size(), 16u);
    std::optional<TelemetryBytes> back = TelemetryEncryption::decryptDataWithAes(*empty, key, "ignored");
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(back->empty());

    TelemetryBytes block(16, 'q');
    std::optional<TelemetryBytes> sealed = TelemetryEncryption::encryptDataWithAes(block, key);
    EXPECT_EQ(sealed->size(), 32u);  // a full block of padding
    std::optional<TelemetryBytes> wrong = TelemetryEncryption::decryptDataWithAes(*sealed, other);
    EXPECT_TRUE(!wrong || *wrong != block);
    EXPECT_FALSE(TelemetryEncryption::encryptDataWithAes(block, TelemetryBase64::encode(TelemetryBytesOf("short"))));
    EXPECT_FALSE(TelemetryEncryption::encryptDataWithAes(block, "abc"));  // no Base64
}

}  // namespace
