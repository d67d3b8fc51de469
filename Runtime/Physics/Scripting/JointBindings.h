#pragma once
#include <string>
#include <vector>

// Registers the joint internal calls of the script API (OrvanEngine.Joint
// and OrvanEngine.SpringJoint), every body by its script name.
void RegisterJointScriptBindings();
// The names registered.
const std::vector<std::string>& JointInternalCallNames();
