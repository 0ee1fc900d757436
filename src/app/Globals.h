#pragma once
// The data model shared by every screen, created empty when the program starts and filled by
// MyApp::run(): the texts, the saved record, the leaderboard ids and the combo-upload flag.
#include "app/GameDataRecord.h"
#include "app/GameIdTable.h"
#include "app/LocalizeTable.h"

extern LocalizeTable localizeTable;
extern GameDataRecord GameData;
extern GameIdTable GameIDTable;
// True while a new best combo waits to be uploaded; true at the start of every run.
extern bool GLB_IsComboMax;
// True once the first song list of the run has preloaded the music mode's note sounds.
extern bool musicNotesPreloaded;

// Back to the state at program start (a fresh run in tests).
void resetGlobals();
