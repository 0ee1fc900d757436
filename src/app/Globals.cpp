#include "app/Globals.h"

LocalizeTable localizeTable;
GameDataRecord GameData;
GameIdTable GameIDTable;
bool GLB_IsComboMax = true;

void resetGlobals() {
    localizeTable.clear();
    GameData.clear();
    GameIDTable.clear();
    GLB_IsComboMax = true;
}
