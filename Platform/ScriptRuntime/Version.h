#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/String.h"

namespace System {

// A version number of two to four parts ("1.10", "2.0.1.7"); a part that
// is not given reads -1 and orders before 0. Versions compare part by part
// as numbers, so "1.10" is above "1.9".
class Version final : public Object {
    SR_CLASS_IN("System", Version, Object);

public:
    // ArgumentOutOfRangeException for a negative part.
    static sr::Ref<Version> New(int32_t major, int32_t minor, int32_t build = -1, int32_t revision = -1);
    // ArgumentNullException for null, ArgumentException for fewer than two
    // or more than four parts, FormatException for a part that is not a
    // number, OverflowException for one above Int32, ArgumentOutOfRange-
    // Exception for a negative one.
    static sr::Ref<Version> Parse(const String* text);
    // Never throws: false and null for any text Parse refuses.
    static bool TryParse(const String* text, sr::Ref<Version>& result);

    int32_t get_Major() const { return m_Major; }
    int32_t get_Minor() const { return m_Minor; }
    int32_t get_Build() const { return m_Build; }
    int32_t get_Revision() const { return m_Revision; }

    // Negative, zero or positive; every version is above null.
    int32_t CompareTo(const Version* other) const;
    bool Equals(const Object* other) const override;
    int32_t GetHashCode() const override;
    // The parts given, joined by points.
    sr::Ref<String> ToString() const override;

private:
    int32_t m_Major = 0, m_Minor = 0, m_Build = -1, m_Revision = -1;
};

}  // namespace System
