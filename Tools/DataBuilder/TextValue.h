#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// One value of a data source, with the line it starts on so that every
// fault found later can name its place. Objects keep their members in
// source order; a member name appears once.
struct TextValue {
    enum class Kind { Null, Bool, Integer, Unsigned, Real, String, Array, Object };

    // Defined where the member pairs are complete types: clang instantiates
    // an inline destructor of the member list while the pair is not.
    TextValue() = default;
    TextValue(const TextValue&);
    TextValue(TextValue&&) noexcept;
    TextValue& operator=(const TextValue&);
    TextValue& operator=(TextValue&&) noexcept;
    ~TextValue();

    Kind kind = Kind::Null;
    int line = 0;
    bool boolean = false;
    int64_t integer = 0;
    uint64_t unsignedInteger = 0;
    double real = 0.0;
    std::string text;
    std::vector<TextValue> elements;
    std::vector<std::pair<std::string, TextValue>> members;

    // Values the builder makes itself, placed at a source line.
    static TextValue OfKind(Kind kind, int line);
    static TextValue String(const std::string& text, int line);
    static TextValue Int(int64_t value, int line);
    static TextValue Boolean(bool value, int line);

    bool IsNumber() const { return kind == Kind::Integer || kind == Kind::Unsigned || kind == Kind::Real; }
    // The member of that name, or null.
    const TextValue* Find(const std::string& name) const;
    static const char* KindName(Kind kind);
};

// Parses one source file. Syntax faults, duplicate member names and input
// that is not UTF-8 text become a BuildError naming the file and line.
TextValue ParseTextDocument(const std::string& text, const std::string& fileName);
