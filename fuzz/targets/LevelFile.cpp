// A level file of any content, read as the game scene reads "levels/level<N>.json" and then as
// the level play field takes it: its record, the banner's instruction, the rows of the stack and
// the rules' settings. A record the scene accepts must parse again for the play field, with a
// finite speed above zero; the stack takes the file's rows in order and grey filler rows after.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <variant>

#include "app/scenes/MainScene.h"
#include "app/views/LevelData.h"
#include "app/views/LevelPlayViewNode.h"
#include "app/views/LevelRows.h"
#include "fuzz/support/FuzzDataFolder.h"

namespace {

constexpr float kScreenHeight = 960;

bool sameRow(const play::PlayRow& a, const play::PlayRow& b) {
    if (a.isshoot != b.isshoot || a.containerTag != b.containerTag) return false;
    for (size_t i = 0; i < a.cells.size(); ++i)
        if (a.cells[i].kind != b.cells[i].kind || a.cells[i].look != b.cells[i].look) return false;
    return true;
}

// The rows the stack hands out: the file's first, each as the file writes it, then filler.
void checkRows(const LevelData& level) {
    LevelRows rows(level);
    const int stack = LevelPlayViewNode::stackSize(kScreenHeight);
    auto first = rows.initialStack(stack);
    if (static_cast<int>(first.size()) != stack) std::abort();
    const int total = level.blockline() + 3;
    for (int i = 0; i < total; ++i) {
        const bool inStack = i < stack;
        const play::PlayRow row = inStack ? first[static_cast<size_t>(i)] : rows.next();
        const int look = inStack ? LevelRows::kPlainLook : LevelRows::kAppendedLook;
        const play::PlayRow expected = i < level.blockline()
                                           ? LevelRows::fileRow(level.blocks[static_cast<size_t>(i)], look)
                                           : LevelRows::fillerRow();
        if (!sameRow(row, expected)) std::abort();
    }
    if (rows.curindex() != std::max(stack, total)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The fuzzing engine takes its initialisation hook only from the target itself, so the
    // diagnostics are silenced here, once.
    static FuzzDataFolder folder("LevelFile");
    folder.write("levels/level1.json", data, size);

    auto record = MainScene::readLevelFile(folder.files(), 1);
    const auto* accepted = std::get_if<nlohmann::ordered_json>(&record);
    if (!accepted) return 0;
    if (!accepted->is_object()) std::abort();
    MainScene::levelInstruction(*accepted);

    auto parsed = LevelData::parse(*accepted);
    const LevelData* level = std::get_if<LevelData>(&parsed);
    if (!level) std::abort();  // the play field would get a level of filler rows only
    if (!std::isfinite(level->speed) || !(level->speed > 0)) std::abort();
    for (const LevelData::Row& r : level->blocks)
        for (size_t c = 0; c < 4; ++c)
            if (r[c] < -1 || r[c] > 1 || (LevelData::isShootRow(r) && r[c] == -1)) std::abort();

    auto config = LevelPlayViewNode::rulesConfig(*level, kScreenHeight);
    if (!config.rowsToClear || *config.rowsToClear != level->blockline() || config.speed != level->speed) std::abort();
    checkRows(*level);
    return 0;
}
