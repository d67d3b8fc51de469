#pragma once

// The internal-call bodies of the script classes that load assets: from the
// resource folders, the built-in set and asset bundles. The library adds the
// registration to the bridge's when it is linked.
void RegisterAssetScriptBindings();
