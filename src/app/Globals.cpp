/*
 * Defines the shared data; a global added here also needs its starting value restored in
 * resetGlobals().
 */
#include "app/Globals.h"

LocalizeTable localizeTable;
GameDataRecord GameData;
GameIdTable GameIDTable;
bool GLB_IsComboMax = true;
bool musicNotesPreloaded = false;

void resetGlobals() {
    localizeTable.clear();
    GameData.clear();
    GameIDTable.clear();
    GLB_IsComboMax = true;
    musicNotesPreloaded = false;
}
