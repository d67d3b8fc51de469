#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Runtime/Core/Serialize/TypeTree.h"
#include "Tools/DataBuilder/TextValue.h"

// Fills an object's serialized data from a source's field values, guided by
// the class's own type tree: the object's default data (as its write
// transfer gives it) is walked node by node, and every field the source
// names is replaced, so the class alone decides its layout. References are
// written as instance IDs (the form the transfers use in memory).
class FieldWriter {
public:
    struct Hooks {
        // The instance ID a reference value names; the type is the field's
        // (for example "PPtr<Transform>"). Raises BuildError.
        std::function<int(const TextValue& value, const std::string& referenceType, const std::string& fieldPath)>
            resolveReference;
        // The bytes of a byte-list value given as {"$file": ...} or
        // {"$font": ...}. Raises BuildError.
        std::function<std::vector<uint8_t>(const TextValue& value, const std::string& fieldPath)> loadBytes;
        // Optional: the whole serialized form of a field (value may be null
        // when the source does not name it); false leaves the field to the
        // walk. Raises BuildError.
        std::function<bool(const TypeTree& node, const TextValue* value, const std::string& fieldPath,
                           std::vector<uint8_t>& out)>
            expandField;
        // Optional: the serialized form of a new element of a record type
        // (the record's own defaults); false lets new elements start from
        // zeros. Fields the source leaves out keep these bytes.
        std::function<bool(const TypeTree& element, std::vector<uint8_t>& out)> newElement;
        // Optional: the names a field was stored under before (a script
        // field's former names); owner is the node holding the field. A
        // source that gives the field under a former name fills the field.
        std::function<std::vector<std::string>(const TypeTree& owner, const std::string& field)> formerNames;
    };

    FieldWriter(std::string sourceFile, std::string className, Hooks hooks);

    // The defaults with the fields of `fields` (an object value, may be null
    // for "all defaults") in place. Unknown field names and values of the
    // wrong type raise BuildError at the value's line.
    std::vector<uint8_t> Apply(const TypeTree& tree, const std::vector<uint8_t>& defaults, const TextValue* fields);

    // The serialized names of the fields a source may give for this tree
    // (nodes called "Base" are looked through).
    static void CollectFieldNames(const TypeTree& tree, std::vector<std::string>& out);

    // The default data being walked.
    struct Input;

private:
    void Walk(const TypeTree& node, Input* in, const TextValue* value, const std::string& path,
              std::vector<std::string>* claimed);
    void WriteBasic(const TypeTree& node, Input* in, const TextValue* value, const std::string& path);
    void WriteArray(const TypeTree& node, Input* in, const TextValue* value, const std::string& path);
    void WriteCompound(const TypeTree& node, Input* in, const TextValue* value, const std::string& path,
                       std::vector<std::string>* claimed);
    void Align();
    [[noreturn]] void Fail(const TextValue* value, const std::string& message) const;

    std::string m_SourceFile;
    std::string m_ClassName;
    Hooks m_Hooks;
    std::vector<uint8_t> m_Out;
};

// Helpers shared with the read-back comparison.
bool IsReferenceNode(const TypeTree& node);
bool IsBasicNode(const TypeTree& node);
// The class name inside "PPtr<...>", without a leading "$".
std::string ReferenceTargetClass(const std::string& referenceType);
