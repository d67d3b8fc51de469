#include "Tools/DataBuilder/AnimationSources.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Core/Serialize/TypeTree.h"
#include "Tools/DataBuilder/BuildError.h"
#include "Tools/DataBuilder/TextValue.h"

namespace {

std::string NodeText(const TypeTree::String& s) { return std::string(s.data(), s.size()); }

const TypeTree* Child(const TypeTree& node, const char* name) {
    for (const TypeTree& child : node.m_Children)
        if (child.m_Name == name) return &child;
    return nullptr;
}

// The element node of a "vector" node (vector / Array / data).
const TypeTree* VectorElement(const TypeTree& node) {
    if (node.m_Children.size() != 1 || !node.m_Children.front().m_IsArray) return nullptr;
    const TypeTree& array = node.m_Children.front();
    return array.m_Children.size() == 2 ? &array.m_Children.back() : nullptr;
}

TextValue Real(double v, int line) {
    TextValue t;
    t.kind = TextValue::Kind::Real;
    t.real = v;
    t.line = line;
    return t;
}

TextValue Integer(int64_t v, int line) {
    TextValue t;
    t.kind = TextValue::Kind::Integer;
    t.integer = v;
    t.line = line;
    return t;
}

TextValue List(const std::vector<double>& values, int line) {
    TextValue t;
    t.kind = TextValue::Kind::Array;
    t.line = line;
    for (double v : values) t.elements.push_back(Real(v, line));
    return t;
}

double NumberOf(const TextValue& value, const std::string& file, const std::string& what) {
    if (!value.IsNumber()) throw BuildError(file, value.line, what + " takes a number");
    if (value.kind == TextValue::Kind::Integer) return double(value.integer);
    if (value.kind == TextValue::Kind::Unsigned) return double(value.unsignedInteger);
    if (!std::isfinite(value.real)) throw BuildError(file, value.line, what + " takes a finite number");
    return value.real;
}

std::vector<double> NumbersOf(const TextValue& value, size_t count, const std::string& file,
                              const std::string& what) {
    if (value.kind != TextValue::Kind::Array || value.elements.size() != count)
        throw BuildError(file, value.line, what + " takes a list of " + std::to_string(count) + " numbers");
    std::vector<double> out;
    for (const TextValue& e : value.elements) out.push_back(NumberOf(e, file, what));
    return out;
}

// One key's value as `width` components (1, 3 or 4).
std::vector<double> KeyValue(const TextValue& value, size_t width, const std::string& file) {
    if (width == 1) return {NumberOf(value, file, "a key's value")};
    if (width == 4 && value.kind == TextValue::Kind::Object) {
        const TextValue* euler = value.Find("euler");
        if (!euler || value.members.size() != 1)
            throw BuildError(file, value.line, "a rotation key takes [x, y, z, w] or {\"euler\": [x, y, z]}");
        const std::vector<double> degrees = NumbersOf(*euler, 3, file, "\"euler\"");
        const double toRadians = 3.14159265358979323846 / 180.0;
        const Quaternionf q = EulerToQuaternion(
            Vector3f(float(degrees[0] * toRadians), float(degrees[1] * toRadians), float(degrees[2] * toRadians)));
        return {q.x, q.y, q.z, q.w};
    }
    std::vector<double> v = NumbersOf(value, width, file, "a key's value");
    if (width == 4) {
        const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2] + v[3] * v[3]);
        if (length < 1e-6) throw BuildError(file, value.line, "a rotation key must not be all zeros");
        for (double& c : v) c /= length;
    }
    return v;
}

bool IsKeysForm(const TextValue& value) { return value.kind == TextValue::Kind::Object && value.Find("$keys"); }

TextValue ExpandCurve(const TextValue& value, size_t width, const std::string& file) {
    std::string tangents = "smooth";
    for (const auto& [name, member] : value.members) {
        if (name == "$keys") continue;
        if (name != "tangents") throw BuildError(file, member.line, "a curve's \"$keys\" form has no member " + name);
        if (member.kind != TextValue::Kind::String ||
            (member.text != "smooth" && member.text != "linear" && member.text != "step"))
            throw BuildError(file, member.line, "\"tangents\" takes \"smooth\", \"linear\" or \"step\"");
        tangents = member.text;
    }
    const TextValue& keys = *value.Find("$keys");
    if (keys.kind != TextValue::Kind::Array || keys.elements.empty())
        throw BuildError(file, keys.line, "\"$keys\" takes a list of [time, value] keys");
    std::vector<double> times;
    std::vector<std::vector<double>> values;
    std::vector<int> lines;
    for (const TextValue& key : keys.elements) {
        if (key.kind != TextValue::Kind::Array || key.elements.size() != 2)
            throw BuildError(file, key.line, "a key takes [time, value]");
        const double time = NumberOf(key.elements[0], file, "a key's time");
        if (!times.empty() && time <= times.back())
            throw BuildError(file, key.line, "keys must be in increasing time order");
        times.push_back(time);
        values.push_back(KeyValue(key.elements[1], width, file));
        lines.push_back(key.line);
    }
    // Rotations: each key in the hemisphere of the one before, so that the
    // curve turns the short way.
    if (width == 4)
        for (size_t i = 1; i < values.size(); ++i) {
            double dot = 0;
            for (size_t c = 0; c < 4; ++c) dot += values[i][c] * values[i - 1][c];
            if (dot < 0)
                for (double& c : values[i]) c = -c;
        }

    const size_t n = times.size();
    std::vector<std::vector<double>> in(n, std::vector<double>(width, 0.0)), out = in;
    for (size_t i = 0; i < n; ++i)
        for (size_t c = 0; c < width; ++c) {
            if (tangents == "step") {
                in[i][c] = out[i][c] = std::numeric_limits<double>::infinity();
            } else if (tangents == "linear") {
                if (i > 0) in[i][c] = (values[i][c] - values[i - 1][c]) / (times[i] - times[i - 1]);
                if (i + 1 < n) out[i][c] = (values[i + 1][c] - values[i][c]) / (times[i + 1] - times[i]);
                if (i == 0) in[i][c] = out[i][c];
                if (i + 1 == n) out[i][c] = in[i][c];
            } else if (i > 0 && i + 1 < n) {
                in[i][c] = out[i][c] = (values[i + 1][c] - values[i - 1][c]) / (times[i + 1] - times[i - 1]);
            }
        }

    auto component = [&](const std::vector<double>& v, int line) {
        return width == 1 ? Real(v[0], line) : List(v, line);
    };
    TextValue list;
    list.kind = TextValue::Kind::Array;
    list.line = keys.line;
    for (size_t i = 0; i < n; ++i) {
        TextValue key;
        key.kind = TextValue::Kind::Object;
        key.line = lines[i];
        key.members.emplace_back("time", Real(times[i], lines[i]));
        key.members.emplace_back("value", component(values[i], lines[i]));
        key.members.emplace_back("inSlope", component(in[i], lines[i]));
        key.members.emplace_back("outSlope", component(out[i], lines[i]));
        list.elements.push_back(std::move(key));
    }
    TextValue full;
    full.kind = TextValue::Kind::Object;
    full.line = value.line;
    full.members.emplace_back("m_Curve", std::move(list));
    full.members.emplace_back("m_PreInfinity", Integer(2, value.line));
    full.members.emplace_back("m_PostInfinity", Integer(2, value.line));
    return full;
}

void CheckEventOrder(const TextValue& value, const std::string& file) {
    if (value.kind != TextValue::Kind::Array) return;
    double last = -std::numeric_limits<double>::infinity();
    for (const TextValue& event : value.elements) {
        const TextValue* time = event.kind == TextValue::Kind::Object ? event.Find("time") : nullptr;
        const double t = time ? NumberOf(*time, file, "an event's time") : 0.0;
        if (t < last) throw BuildError(file, event.line, "animation events must be sorted by time");
        last = t;
    }
}

}  // namespace

bool ExpandAnimationShortForm(const TypeTree& node, const TextValue& value, const std::string& file,
                              TextValue& out) {
    if (node.m_Type == "AnimationClip" && value.kind == TextValue::Kind::Object && value.Find("$compress")) {
        const TextValue& compress = *value.Find("$compress");
        if (compress.kind != TextValue::Kind::Bool)
            throw BuildError(file, compress.line, "\"$compress\" takes true or false");
        if (value.Find("m_Compressed"))
            throw BuildError(file, compress.line, "a clip gives \"$compress\" or \"m_Compressed\", not both");
        // The fields are read uncompressed; FinishAnimationSource compresses.
        out = value;
        std::erase_if(out.members, [](const auto& member) { return member.first == "$compress"; });
        return true;
    }
    if (node.m_Name == "m_Events") {
        if (const TypeTree* element = VectorElement(node); element && element->m_Type == "AnimationEvent")
            CheckEventOrder(value, file);
        return false;
    }
    if (node.m_Type != "AnimationCurve" || !IsKeysForm(value)) return false;
    const TypeTree* curve = Child(node, "m_Curve");
    const TypeTree* keyframe = curve ? VectorElement(*curve) : nullptr;
    const TypeTree* keyValue = keyframe ? Child(*keyframe, "value") : nullptr;
    if (!keyValue) return false;
    const std::string type = NodeText(keyValue->m_Type);
    size_t width = 0;
    if (type == "float") width = 1;
    else if (type == "Vector3f") width = 3;
    else if (type == "Quaternionf") width = 4;
    else throw BuildError(file, value.line, "\"$keys\" does not make curves of " + type);
    out = ExpandCurve(value, width, file);
    return true;
}

void FinishAnimationSource(Object& object, const TextValue* fields, const std::string& file) {
    auto* clip = dynamic_cast<AnimationClip*>(&object);
    const TextValue* compress = clip && fields ? fields->Find("$compress") : nullptr;
    if (!compress || !compress->boolean) return;
    clip->m_Compressed = true;
    // Compressed rotations are approximations of the keys given: the clip
    // takes what its compressed form reads back as, and that must write,
    // read and write to the same bytes, as the player will read it.
    DynamicArray<uint8_t> compressed(kMemSerialization), first(kMemSerialization), second(kMemSerialization);
    WriteObjectToVector(*clip, compressed);
    ReadObjectFromVector(*clip, compressed);
    WriteObjectToVector(*clip, first);
    ReadObjectFromVector(*clip, first);
    WriteObjectToVector(*clip, second);
    if (first.size() != second.size() || !std::equal(first.begin(), first.end(), second.begin()))
        throw BuildError(file, compress->line, "the compressed clip does not read back to the same bytes");
}

TextValue RotationValue(const TextValue& value, const std::string& file) {
    TextValue out;
    out.kind = TextValue::Kind::Array;
    out.line = value.line;
    for (double component : KeyValue(value, 4, file)) out.elements.push_back(Real(component, value.line));
    return out;
}
