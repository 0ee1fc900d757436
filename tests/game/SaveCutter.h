#pragma once
// A program stopped right after its k-th save: once installed on a running game's store, k more
// saves reach the file and every later one is dropped, so the file holds what save k wrote. A
// fresh start on the same folder then shows what a kill at that moment would have left. It also
// counts the saves asked for, dropped or not.
#include <memory>

#include "Config.h"
#include "app/GameState.h"
#include "engine/platform/SavedStateStore.h"

class SaveCutter {
public:
    SaveCutter(eng::SavedStateStore& store, int keep) : asked_(std::make_shared<int>(0)) {
        std::shared_ptr<int> asked = asked_;
        store.open(
            [asked, keep](const eng::SavedStateEvent& event) -> std::optional<nlohmann::ordered_json> {
                if (!event.errorCode && event.name == eng::SavedStateEvent::kSave && ++*asked > keep)
                    return std::nullopt;  // nothing is written
                return GameState::encodeDecode(event);
            },
            GAME_STATE_ENCRYPTION_FILENAME, GAME_STATE_ENCRYPTION());
    }

    int asked() const { return *asked_; }

private:
    std::shared_ptr<int> asked_;
};
