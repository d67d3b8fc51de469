#pragma once
#include "ScriptAPI/Component.h"
#include "ScriptAPI/Rigidbody.h"
#include "ScriptAPI/Vector3.h"

namespace OrvanEngine {

// A constraint between the object's body and another (engine calls).
class Joint : public Component {
    SR_CLASS_IN("OrvanEngine", Joint, Component);

public:
    // Null when the joint holds its body to the world.
    sr::Ref<Rigidbody> get_connectedBody();
    void set_connectedBody(const sr::Ref<Rigidbody>& value);
    void set_anchor(Vector3 value);
};

// A joint pulling its bodies together like a damped spring.
class SpringJoint : public Joint {
    SR_CLASS_IN("OrvanEngine", SpringJoint, Joint);

public:
    void set_spring(float value);
    void set_damper(float value);
    void set_maxDistance(float value);
};

}  // namespace OrvanEngine
