#pragma once
// The numbers a game's rules start from: its type, the row kinds it makes and the geometry of
// the stack. The per-type values come from PlaySetup.
#include "Config.h"

namespace play {

struct PlayRulesConfig {
    int type = 1;
    double speed = CONFIG_BASE_SPEED;  // points per displayed frame
    int multiple = 1;                  // points per cleared row
    int effectValue = 7;               // look of shoot-kind blocks and miss shots
    bool iceRows = false;              // half of the new rows have a frozen gap
    bool noRepeat = false;             // a new row's gap avoids the gap of the row in front
    bool reverse = false;              // the stack hangs below its front row and rises to the top
    int songLen = 0;                   // music: the song's number of notes
    int totalRows = 15;
    float rowHeight = CONFIG_ROW_HEIGHT;
    float screenHeight = 960;
    float deadLine = 205;
};

}  // namespace play
