// Saving GameData, the daily-gift stamp and the driver's view of the record.
#include "app/GameState.h"
#include "app/Globals.h"
#include "app/MyApp.h"
#include "engine/loop/DriverCommands.h"

void MyApp::saveGameState() {
    if (gameState_) gameState_->save();
}

int64_t MyApp::getTipGiftGameState() const { return gameState_ ? gameState_->getTipGiftGameState() : 0; }

void MyApp::saveTipGiftGameState() {
    if (gameState_) gameState_->saveTipGiftGameState();
}

void MyApp::registerDriverCommands(eng::DriverCommands& commands) {
    commands.add("data", [](const std::string&) -> std::optional<std::string> {
        return GameData.text();
    });
}
