// The rhythm board's speed table of any content, read as the play field reads
// "Localize/MusicProcessConfig.JSON": one step per value of the first list, each a finite,
// bounded speed.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "app/function_plus/FileFunctions.h"
#include "app/views/PlayViewNode.h"
#include "fuzz/support/FuzzDataFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The fuzzing engine takes its initialisation hook only from the target itself, so the
    // diagnostics are silenced here, once.
    static FuzzDataFolder folder("MusicProcessConfig");
    folder.write(PlayViewNode::kSpeedTableFile, data, size);

    auto document = loadDataFromJsonToTable(folder.files(), PlayViewNode::kSpeedTableFile);
    if (!document) return 0;
    auto speeds = PlayViewNode::speedTableFrom(*document);
    const bool listed = document->is_array() && !document->empty() && (*document)[0].is_array();
    if (speeds.size() != (listed ? (*document)[0].size() : 0)) std::abort();
    for (double s : speeds)
        if (!std::isfinite(s) || std::fabs(s) > PlayViewNode::kMaxSpeedStep) std::abort();
    return 0;
}
