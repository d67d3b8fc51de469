#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Core/Math/Matrix3x3f.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Vector3f.h"

inline void ExpectVectorNear(const Vector3f& expected, const Vector3f& actual, float eps = 1e-5f) {
    EXPECT_NEAR(expected.x, actual.x, eps);
    EXPECT_NEAR(expected.y, actual.y, eps);
    EXPECT_NEAR(expected.z, actual.z, eps);
}

inline void ExpectMatrixNear(const Matrix4x4f& expected, const Matrix4x4f& actual, float eps = 1e-5f) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(expected[i], actual[i], eps) << "element " << i;
}

inline void ExpectMatrixNear(const Matrix3x3f& expected, const Matrix3x3f& actual, float eps = 1e-5f) {
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(expected[i], actual[i], eps) << "element " << i;
}

// A rotation as Q and -Q are the same rotation.
inline void ExpectSameRotation(const Quaternionf& expected, const Quaternionf& actual, float eps = 1e-5f) {
    EXPECT_NEAR(std::fabs(Dot(expected, actual)), 1.0f, eps);
}

inline Matrix4x4f MatrixFromRows(std::initializer_list<float> rowMajor) {
    Matrix4x4f m;
    int i = 0;
    for (float f : rowMajor) {
        m.Get(i / 4, i % 4) = f;
        ++i;
    }
    return m;
}

// Records what a value type hands to a transfer: field names, values and
// meta flags, in order.
struct RecordingTransfer {
    struct Field {
        std::string name;
        float value;
        int metaFlags;
    };
    std::vector<Field> fields;
    int addedMetaFlags = 0;
    int version = 1;
    bool reading = false;
    float nextReadValue = 0.0f;  // reading: each float field gets the next number

    bool IsReading() const { return reading; }
    void SetVersion(int v) { version = v; }
    void AddMetaFlag(int flags) { addedMetaFlags |= flags; }
    void Transfer(float& value, const char* name, int metaFlags = 0) {
        if (reading) value = nextReadValue++;
        fields.push_back({name, value, metaFlags});
    }
    void Transfer(int32_t& value, const char* name, int metaFlags = 0) {
        if (reading) value = int32_t(nextReadValue++);
        fields.push_back({name, float(value), metaFlags});
    }
    // Structs descend; sequences record their element count and descend into
    // each element as "data".
    template <class T>
    void Transfer(T& value, const char* name, int metaFlags = 0) {
        if constexpr (requires { value.begin(); value.end(); value.size(); }) {
            fields.push_back({name, float(value.size()), metaFlags});
            for (auto& element : value) Transfer(element, "data");
        } else {
            fields.push_back({name, 0.0f, metaFlags});
            value.Transfer(*this);
        }
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Field& f : fields) names.push_back(f.name);
        return names;
    }
};
