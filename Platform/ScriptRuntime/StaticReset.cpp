#include "Platform/ScriptRuntime/StaticReset.h"

#include <cstring>
#include <memory>
#include <utility>

#include "Platform/ScriptRuntime/CycleCollection.h"

namespace sr {

namespace {

// A copy of a static's value that can be written back: references are
// counted, the bytes of value types copied (their reference slots counted
// too).
struct DeclaredValue {
    const Class* klass = nullptr;
    bool reference = false;
    std::vector<unsigned char> bytes;
    std::vector<Ref<System::Object>> references;  // a value type's reference slots, by ReferenceOffsets

    void Take(const void* address) {
        if (reference) {
            references.assign(1, Ref<System::Object>(*static_cast<System::Object* const*>(address)));
            return;
        }
        const auto* from = static_cast<const unsigned char*>(address);
        bytes.assign(from, from + klass->ValueSize());
        references.clear();
        for (int32_t offset : klass->ReferenceOffsets())
            references.emplace_back(*reinterpret_cast<System::Object* const*>(from + offset));
    }

    void WriteTo(void* address) const {
        if (reference) {
            auto*& slot = *static_cast<System::Object**>(address);
            System::Object* previous = slot;
            slot = references[0].get();
            if (slot) slot->AddRef();
            if (previous) previous->Release();
            return;
        }
        auto* to = static_cast<unsigned char*>(address);
        // Let go of what the slots hold now, then write the declared bytes
        // and count the declared references again.
        std::vector<Ref<System::Object>> held;
        for (int32_t offset : klass->ReferenceOffsets()) {
            auto*& slot = *reinterpret_cast<System::Object**>(to + offset);
            held.emplace_back(slot);
            if (slot) slot->Release();
        }
        std::memcpy(to, bytes.data(), bytes.size());
        for (const Ref<System::Object>& declared : references)
            if (declared) declared->AddRef();
    }
};

}  // namespace

void StaticResetList::AddStaticFields(const Image* image) {
    if (!image) return;
    for (const Class* c : image->Classes())
        for (const Field* f : c->Fields())
            if (f->IsStatic()) AddStaticField(f);
}

void StaticResetList::AddStaticField(const Field* field) {
    if (!field || !field->IsStatic() || !field->staticAddress || !field->type || !field->type->GetClass()) return;
    auto declared = std::make_shared<DeclaredValue>();
    declared->klass = field->type->GetClass();
    declared->reference = declared->klass->IsReferenceClass();
    declared->Take(field->staticAddress);
    void* address = field->staticAddress;
    const std::string owner = field->parent ? field->parent->Name() + "." : std::string();
    m_Entries.push_back({owner + field->name, [declared, address] { declared->WriteTo(address); }});
}

void StaticResetList::Reset() const {
    for (const Entry& entry : m_Entries) entry.reset();
}

std::vector<std::string> StaticResetList::Names() const {
    std::vector<std::string> names;
    for (const Entry& entry : m_Entries) names.push_back(entry.name);
    return names;
}

void ReleaseStaticFields() {
    // Every slot is emptied before anything it held is let go: a destructor
    // may read another static.
    std::vector<Ref<System::Object>> held;
    auto take = [&held](void* address) {
        if (auto* object = std::exchange(*static_cast<System::Object**>(address), nullptr))
            held.push_back(Ref<System::Object>::Adopt(object));
    };
    for (Image* image : GetImages()) {
        for (const Class* c : image->Classes()) {
            for (const Field* f : c->Fields()) {
                if (!f->IsStatic() || !f->staticAddress || !f->type || !f->type->GetClass()) continue;
                const Class* type = f->type->GetClass();
                if (type->IsReferenceClass()) {
                    take(f->staticAddress);
                } else if (f->type->TypeEnum() == ElementType::kValueType) {
                    for (int32_t offset : type->ReferenceOffsets()) take(static_cast<char*>(f->staticAddress) + offset);
                }
            }
        }
    }
}

}  // namespace sr
