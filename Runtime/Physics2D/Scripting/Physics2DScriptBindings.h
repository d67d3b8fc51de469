#pragma once
#include <string>
#include <vector>

struct ContactRecord2D;
namespace System {
class Object;
}

// Registers the 2D physics internal calls with the scripting bridge.
void RegisterPhysics2DScriptBindings();
// Their full names, in registration order.
const std::vector<std::string>& Physics2DInternalCallNames();

// The script Collision2D the receiving side of the record sees; null without
// the script classes Collision2D and ContactPoint2D.
System::Object* Collision2DToScript(const ContactRecord2D& record);
