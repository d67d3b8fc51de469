#pragma once
// The kit's data set (Data/Panelkit) built into a bundle of a test's own.
#include <string>

#include "DataBuilderTestSupport.h"

namespace panelkittest {

// Builds it into `<folder>/bundle/Data`; the builder's result says how it went.
inline databuilder_test::RunResult BuildPanelkitDataSet(const databuilder_test::fs::path& bundle) {
    using namespace databuilder_test;
    return RunCommand(Quote(ORVAN_DATABUILDER_PATH) + " --source " +
                      Quote(std::string(ORVAN_DATA_SOURCE_DIR) + "/Panelkit") + " --shared " +
                      Quote(ORVAN_DATA_SOURCE_DIR) + " --out " + Quote((bundle / "Data").string()) + " --fonts " +
                      Quote(ORVAN_FONT_DIR));
}

}  // namespace panelkittest
