#include "Tools/DataBuilder/FieldWriter.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "Runtime/Core/Serialize/TransferFlags.h"
#include "Tools/DataBuilder/BuildError.h"
#include "Tools/DataBuilder/AnimationSources.h"
#include "Tools/DataBuilder/ParticleSources.h"

namespace {

std::string Str(const TypeTree::String& s) { return std::string(s.data(), s.size()); }

bool IsBaseNode(const TypeTree& node) { return node.m_Name == "Base" && !node.m_IsArray && !IsBasicNode(node); }

const TypeTree& ArrayElement(const TypeTree& arrayNode) {
    // Children: "size", then the one "data" element description.
    return arrayNode.m_Children.back();
}

const TypeTree* StringArray(const TypeTree& node) {
    if (node.m_Type != "string" || node.m_Children.size() != 1) return nullptr;
    const TypeTree& array = node.m_Children.front();
    return array.m_IsArray ? &array : nullptr;
}

std::string JoinPath(const std::string& path, const std::string& name) { return path.empty() ? name : path + "." + name; }

struct IntegerRange {
    int64_t low;
    uint64_t high;
};

bool IntegerRangeOf(const TypeTree::String& type, IntegerRange& out) {
    if (type == "char" || type == "SInt8") out = {INT8_MIN, INT8_MAX};
    else if (type == "UInt8") out = {0, UINT8_MAX};
    else if (type == "SInt16") out = {INT16_MIN, INT16_MAX};
    else if (type == "UInt16") out = {0, UINT16_MAX};
    else if (type == "int") out = {INT32_MIN, INT32_MAX};
    else if (type == "unsigned int") out = {0, UINT32_MAX};
    else if (type == "SInt64") out = {INT64_MIN, uint64_t(INT64_MAX)};
    else if (type == "UInt64") out = {0, UINT64_MAX};
    else return false;
    return true;
}

}  // namespace

bool IsReferenceNode(const TypeTree& node) {
    return node.m_Type.size() > 5 && node.m_Type.compare(0, 5, "PPtr<") == 0 && node.m_Children.size() == 2;
}

bool IsBasicNode(const TypeTree& node) { return node.m_Children.empty() && node.m_ByteSize > 0 && !node.m_IsArray; }

std::string ReferenceTargetClass(const std::string& referenceType) {
    if (referenceType.size() < 6 || referenceType.compare(0, 5, "PPtr<") != 0 || referenceType.back() != '>') return "";
    std::string name = referenceType.substr(5, referenceType.size() - 6);
    if (!name.empty() && name[0] == '$') name.erase(0, 1);
    return name;
}

struct FieldWriter::Input {
    const uint8_t* data;
    size_t size;
    size_t position = 0;

    void Read(void* destination, size_t count) {
        if (position + count > size) throw BuildError("", 0, "internal: the class's default data ends early");
        std::memcpy(destination, data + position, count);
        position += count;
    }
    int32_t ReadInt32() {
        int32_t value = 0;
        Read(&value, sizeof value);
        return value;
    }
    void Align() { position = (position + 3) & ~size_t(3); }
};

FieldWriter::FieldWriter(std::string sourceFile, std::string className, Hooks hooks)
    : m_SourceFile(std::move(sourceFile)), m_ClassName(std::move(className)), m_Hooks(std::move(hooks)) {}

void FieldWriter::Fail(const TextValue* value, const std::string& message) const {
    throw BuildError(m_SourceFile, value ? value->line : 0, message);
}

void FieldWriter::Align() {
    while (m_Out.size() % 4) m_Out.push_back(0);
}

// Moves past one node of the input without writing anything.
static void Skip(const TypeTree& node, FieldWriter::Input& in);

std::vector<uint8_t> FieldWriter::Apply(const TypeTree& tree, const std::vector<uint8_t>& defaults,
                                        const TextValue* fields) {
    m_Out.clear();
    Input in{defaults.data(), defaults.size()};
    if (fields && fields->kind != TextValue::Kind::Object) Fail(fields, "\"fields\" must be an object");
    Walk(tree, &in, fields, "", nullptr);
    if (in.position != defaults.size())
        throw BuildError(m_SourceFile, fields ? fields->line : 0,
                         "the type tree of " + m_ClassName + " does not describe all of its data; it cannot be built");
    return std::move(m_Out);
}

void FieldWriter::CollectFieldNames(const TypeTree& tree, std::vector<std::string>& out) {
    for (const TypeTree& child : tree.m_Children) {
        if (IsBaseNode(child)) CollectFieldNames(child, out);
        else out.push_back(Str(child.m_Name));
    }
}

void FieldWriter::Walk(const TypeTree& node, Input* in, const TextValue* value, const std::string& path,
                       std::vector<std::string>* claimed) {
    std::vector<uint8_t> expanded;
    if (m_Hooks.expandField && m_Hooks.expandField(node, value, path, expanded)) {
        if (in) Skip(node, *in);
        m_Out.insert(m_Out.end(), expanded.begin(), expanded.end());
        if (node.m_MetaFlag & kMetaFlagAlignBytes) {
            Align();
            if (in) in->Align();
        }
        return;
    }
    if (IsBasicNode(node)) WriteBasic(node, in, value, path);
    else if (node.m_IsArray) WriteArray(node, in, value, path);
    else WriteCompound(node, in, value, path, claimed);
    if (node.m_MetaFlag & kMetaFlagAlignBytes) {
        Align();
        if (in) in->Align();
    }
}

void FieldWriter::WriteBasic(const TypeTree& node, Input* in, const TextValue* value, const std::string& path) {
    const size_t size = size_t(node.m_ByteSize);
    uint8_t bytes[16] = {};
    if (size > sizeof bytes) Fail(value, "internal: basic field " + path + " of " + std::to_string(size) + " bytes");
    if (in) in->Read(bytes, size);
    if (value) {
        IntegerRange range{};
        if (node.m_Type == "bool") {
            if (value->kind != TextValue::Kind::Bool)
                Fail(value, path + " takes true or false, not " + TextValue::KindName(value->kind));
            bytes[0] = value->boolean ? 1 : 0;
        } else if (node.m_Type == "float" || node.m_Type == "double") {
            if (!value->IsNumber()) Fail(value, path + " takes a number, not " + TextValue::KindName(value->kind));
            if (node.m_Type == "float") {
                // A written value rounds to the nearest float: the float maximum's own text
                // (3.4028235e38) lies just above it and still rounds down to it. Only a value
                // at or past the midpoint to the next power of two would become infinite.
                const double overflowAt = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
                if (std::isfinite(value->real) && std::fabs(value->real) >= overflowAt)
                    Fail(value, path + " takes a 32-bit float; the value is too large");
                const float f = float(value->real);
                std::memcpy(bytes, &f, sizeof f);
            } else {
                std::memcpy(bytes, &value->real, sizeof value->real);
            }
        } else if (IntegerRangeOf(node.m_Type, range)) {
            const std::string expected = path + " takes an integer from " + std::to_string(range.low) + " to " +
                                         std::to_string(range.high);
            if (value->kind == TextValue::Kind::Real) {
                if (value->real != std::floor(value->real)) Fail(value, expected + ", not a fraction");
                Fail(value, expected + "; write it without a decimal point");
            }
            if (value->kind != TextValue::Kind::Integer && value->kind != TextValue::Kind::Unsigned)
                Fail(value, expected + ", not " + TextValue::KindName(value->kind));
            const bool negative = value->kind == TextValue::Kind::Integer && value->integer < 0;
            if (negative ? value->integer < range.low
                         : (value->kind == TextValue::Kind::Unsigned ? value->unsignedInteger : uint64_t(value->integer)) >
                               range.high)
                Fail(value, expected);
            const uint64_t raw = value->kind == TextValue::Kind::Unsigned ? value->unsignedInteger : uint64_t(value->integer);
            std::memcpy(bytes, &raw, size);  // little-endian: the low bytes
        } else {
            Fail(value, path + " is of type \"" + Str(node.m_Type) + "\", which the data sources cannot give");
        }
    }
    m_Out.insert(m_Out.end(), bytes, bytes + size);
}

void FieldWriter::WriteArray(const TypeTree& node, Input* in, const TextValue* value, const std::string& path) {
    const TypeTree& element = ArrayElement(node);
    const int32_t defaultCount = in ? in->ReadInt32() : 0;
    if (!value) {
        const size_t countAt = m_Out.size();
        m_Out.resize(countAt + 4);
        std::memcpy(m_Out.data() + countAt, &defaultCount, 4);
        for (int32_t i = 0; i < defaultCount; ++i) Walk(element, in, nullptr, path, nullptr);
        return;
    }
    for (int32_t i = 0; i < defaultCount; ++i) Skip(element, *in);

    const bool byteElements = IsBasicNode(element) && element.m_ByteSize == 1 && element.m_Type != "bool";
    if (value->kind == TextValue::Kind::Object && byteElements) {
        const std::vector<uint8_t> bytes = m_Hooks.loadBytes(*value, path);
        const int32_t count = int32_t(bytes.size());
        const size_t at = m_Out.size();
        m_Out.resize(at + 4);
        std::memcpy(m_Out.data() + at, &count, 4);
        m_Out.insert(m_Out.end(), bytes.begin(), bytes.end());
        return;
    }
    if (value->kind != TextValue::Kind::Array)
        Fail(value, path + " takes a list, not " + std::string(TextValue::KindName(value->kind)) +
                        (byteElements ? " (or {\"$file\": ...} / {\"$font\": ...} for bytes)" : ""));
    const int32_t count = int32_t(value->elements.size());
    const size_t at = m_Out.size();
    m_Out.resize(at + 4);
    std::memcpy(m_Out.data() + at, &count, 4);
    std::vector<uint8_t> fresh;
    const bool hasFresh = m_Hooks.newElement && m_Hooks.newElement(element, fresh);
    for (int32_t i = 0; i < count; ++i) {
        const std::string elementPath = path + "[" + std::to_string(i) + "]";
        if (!hasFresh) {
            Walk(element, nullptr, &value->elements[size_t(i)], elementPath, nullptr);
            continue;
        }
        Input defaults{fresh.data(), fresh.size()};
        Walk(element, &defaults, &value->elements[size_t(i)], elementPath, nullptr);
    }
}

void FieldWriter::WriteCompound(const TypeTree& node, Input* in, const TextValue* value, const std::string& path,
                                std::vector<std::string>* claimed) {
    if (value && IsReferenceNode(node)) {
        if (in) Skip(node, *in);
        const int instanceID = m_Hooks.resolveReference(*value, Str(node.m_Type), path);
        const TypeTree& fileID = node.m_Children.front();
        const TypeTree& pathID = node.m_Children.back();
        uint8_t bytes[16] = {};
        std::memcpy(bytes, &instanceID, sizeof instanceID);
        m_Out.insert(m_Out.end(), bytes, bytes + fileID.m_ByteSize);
        std::memset(bytes, 0, sizeof bytes);
        m_Out.insert(m_Out.end(), bytes, bytes + pathID.m_ByteSize);
        if (fileID.m_MetaFlag & kMetaFlagAlignBytes) Align();
        return;
    }
    // The particle value types' short forms become their full forms first.
    TextValue expanded;
    if (value && ExpandParticleShortForm(Str(node.m_Type), *value, m_SourceFile, expanded)) value = &expanded;
    // So do the animation curves' "$keys" forms; clip events are checked for order.
    else if (value && ExpandAnimationShortForm(node, *value, m_SourceFile, expanded)) value = &expanded;
    if (value) {
        if (const TypeTree* array = StringArray(node)) {
            std::string text;
            if (value->kind == TextValue::Kind::Object) {
                const std::vector<uint8_t> bytes = m_Hooks.loadBytes(*value, path);
                text.assign(bytes.begin(), bytes.end());
            } else if (value->kind == TextValue::Kind::String) {
                text = value->text;
            } else {
                Fail(value, path + " takes a string (or {\"$file\": ...}), not " + TextValue::KindName(value->kind));
            }
            if (in) Skip(*array, *in);
            if (text.size() > size_t(INT32_MAX)) Fail(value, path + ": the text is too long");
            const int32_t count = int32_t(text.size());
            const size_t at = m_Out.size();
            m_Out.resize(at + 4);
            std::memcpy(m_Out.data() + at, &count, 4);
            m_Out.insert(m_Out.end(), text.begin(), text.end());
            if (array->m_MetaFlag & kMetaFlagAlignBytes) Align();
            return;
        }
    }

    // A structure of one string (a property name) is written from a plain string.
    if (value && value->kind == TextValue::Kind::String && node.m_Children.size() == 1 &&
        StringArray(node.m_Children.front())) {
        Walk(node.m_Children.front(), in, value, JoinPath(path, Str(node.m_Children.front().m_Name)), nullptr);
        return;
    }

    // Containers (vectors, maps, sets) are one array node inside their own:
    // the value is the array's.
    if (value && node.m_Children.size() == 1 && node.m_Children.front().m_IsArray) {
        Walk(node.m_Children.front(), in, value, path, nullptr);
        return;
    }

    // Positional form: [x, y, z] for a value whose children are listed in order.
    std::vector<const TypeTree*> fields;
    for (const TypeTree& child : node.m_Children)
        if (!IsBaseNode(child)) fields.push_back(&child);
    if (value && value->kind == TextValue::Kind::Array) {
        const bool hasBase = fields.size() != node.m_Children.size();
        if (hasBase || value->elements.size() != fields.size())
            Fail(value, path + " takes " + std::to_string(fields.size()) + " values in a list (or an object), not " +
                            std::to_string(value->elements.size()));
        size_t i = 0;
        for (const TypeTree& child : node.m_Children)
            Walk(child, in, &value->elements[i++], JoinPath(path, Str(child.m_Name)), nullptr);
        return;
    }
    if (value && value->kind != TextValue::Kind::Object)
        Fail(value, (path.empty() ? m_ClassName : path) + " takes an object of fields, not " +
                        TextValue::KindName(value->kind));

    std::vector<std::string> ownClaims;
    std::vector<std::string>* claims = claimed ? claimed : &ownClaims;
    for (const TypeTree& child : node.m_Children) {
        if (IsBaseNode(child)) {
            Walk(child, in, value, path, claims);
            continue;
        }
        const std::string name = Str(child.m_Name);
        const TextValue* member = value ? value->Find(name) : nullptr;
        if (member) claims->push_back(name);
        if (value && !member && m_Hooks.formerNames)
            for (const std::string& former : m_Hooks.formerNames(node, name))
                if ((member = value->Find(former))) {
                    claims->push_back(former);
                    break;
                }
        Walk(child, in, member, JoinPath(path, name), nullptr);
    }
    if (value && !claimed) {
        for (const auto& [name, member] : value->members) {
            bool known = false;
            for (const std::string& c : *claims) known = known || c == name;
            if (known) continue;
            std::vector<std::string> names;
            CollectFieldNames(node, names);
            std::string list;
            for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
            const std::string owner = path.empty() ? m_ClassName : path;
            Fail(&member, owner + " has no field \"" + name + "\"" + (list.empty() ? " (it has none)" : " (its fields: " + list + ")"));
        }
    }
}

static void Skip(const TypeTree& node, FieldWriter::Input& in) {
    if (IsBasicNode(node)) {
        uint8_t scratch[16];
        in.Read(scratch, size_t(node.m_ByteSize));
    } else if (node.m_IsArray) {
        const int32_t count = in.ReadInt32();
        const TypeTree& element = node.m_Children.back();
        for (int32_t i = 0; i < count; ++i) Skip(element, in);
    } else {
        for (const TypeTree& child : node.m_Children) Skip(child, in);
    }
    if (node.m_MetaFlag & kMetaFlagAlignBytes) in.Align();
}
