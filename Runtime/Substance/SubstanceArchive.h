#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Runtime/Core/Objects/NamedObject.h"
#include "Runtime/Substance/SubstanceTypes.h"

class ProceduralMaterial;
class ProceduralTexture;

// One procedural package (class 184): the kit's assembly bytes, and the
// linked packages kept for materials that reuse them (bit 0x80).
class SubstanceArchive : public NamedObject {
    ORVAN_DECLARE_OBJECT_CLASS(SubstanceArchive, NamedObject)
    ORVAN_DECLARE_TRANSFER

public:
    SubstanceArchive(MemoryLabel label, ObjectCreationMode mode);
    ~SubstanceArchive() override;

    const uint8_t* GetBufferData() const { return m_PackageData.data(); }
    uint32_t GetBufferSize() const { return uint32_t(m_PackageData.size()); }
    bool IsPackageLinked(const std::string& prototypeName) const {
        return m_LinkedPackageData.count(prototypeName) != 0;
    }
    // The archive keeps ownership.
    const std::vector<uint8_t>* GetLinkedPackageData(const std::string& prototypeName) const;
    bool SaveLinkedPackageData(const std::string& prototypeName, const uint8_t* data, size_t size);

    std::vector<uint8_t> m_PackageData;
    bool m_PushedToLinker = false;
    std::set<std::string> m_PushedPrototypeNames;

private:
    std::map<std::string, std::vector<uint8_t>> m_LinkedPackageData;
};

// Links a batch: on return every material either holds the batch's package
// handle or has bit 0x800. Serialised by its own linker lock, taken inside
// and innermost.
void PackSubstances(const std::vector<ProceduralMaterial*>& materials);
// Defines, for each texture, the linked output that feeds it; 0 or the kit's error.
int ShuffleOutputs(proctex::Linker* linker, const std::vector<ProceduralTexture*>& textures,
                   std::vector<SubstanceInput>& inputs);
void OnLinkerIdentifierCollision(int kind, uint32_t oldIdentifier, uint32_t newIdentifier);
