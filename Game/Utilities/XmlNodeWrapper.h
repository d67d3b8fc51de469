#pragma once
#include <cstdint>
#include <string_view>

#include "Platform/ScriptRuntime/Class.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/File.h"
#include "Platform/ScriptRuntime/Reflection.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Platform/ScriptRuntime/Xml.h"

namespace Game {

class XmlAttributesWrapper;
class XmlNodeListWrapper;

class XmlNodeListWrapper;

// One node of an XML document.
class XmlNodeWrapper : public System::Object {
    SR_CLASS(XmlNodeWrapper, System::Object);

public:
    using StringRef = sr::Ref<System::String>;
    SR_NONSERIALIZED_FIELD(sr::Ref<System::Xml::XmlNode>, node);

    static sr::Ref<XmlNodeWrapper> Wrap(const sr::Ref<System::Xml::XmlNode>& node);
    StringRef get_Name() const { return node->get_Name(); }
    StringRef get_InnerText() const { return node->get_InnerText(); }
    StringRef get_Value() const { return node->get_Value(); }
    sr::Ref<XmlNodeWrapper> SelectSingleNode(const StringRef& xpath) const { return Wrap(node->SelectSingleNode(xpath.get())); }
    sr::Ref<XmlNodeListWrapper> SelectNodes(const StringRef& xpath) const;
    sr::Ref<XmlNodeListWrapper> get_ChildNodes() const;
    sr::Ref<XmlAttributesWrapper> get_Attributes() const;
    // An element's attribute (empty when absent); null for other nodes.
    StringRef GetAttribute(const StringRef& name) const;
    // Elements only: other nodes are left as they are.
    void SetAttribute(const StringRef& name, const StringRef& value) const;
};

}  // namespace Game
