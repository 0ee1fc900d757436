/*
 * Goes once through the defaults in their order, adding a field that is missing or repairing one
 * that is present, and calls save after each field that changed. The order matters because one
 * repair compares its field with another that must be complete by then. A field added in this pass
 * is not also checked for repair.
 */
#include "app/GameDataWalk.h"

#include "app/GameDataDefaults.h"

int GameDataWalk::complete(GameDataRecord& data, const Save& save, const MakeNick& makeNick) {
    int saves = 0;
    for (const GameDataDefault& field : GameDataDefaults::all()) {
        bool changed = false;
        if (!data.has(field.name)) {
            if (field.name == gd::nick.name)
                data.set(gd::nick, makeNick());
            else
                data.setRaw(field.name, field.value);
            // An added field goes to its place, so the record stays in walk order.
            data.assign(GameDataDefaults::inWalkOrder(data.json()));
            changed = true;
        } else {
            changed = repair(data, field.name, makeNick);
        }
        if (changed) {
            save();
            ++saves;
        }
    }
    return saves;
}

bool GameDataWalk::repair(GameDataRecord& data, const std::string& name, const MakeNick& makeNick) {
    // A loaded true does not outlive the walk, just as a loaded false for effect does not below.
    if (name == gd::isReverseSign.name && data.get(gd::isReverseSign)) {
        data.set(gd::isReverseSign, false);
        return true;
    }
    if (name == gd::effect.name && !data.get(gd::effect)) {
        data.set(gd::effect, true);
        return true;
    }
    if (name == gd::nick.name && isPlaceholderNick(data.get(gd::nick))) {
        data.set(gd::nick, makeNick());
        return true;
    }
    // unlockMusic comes earlier in the walk, so it is complete here.
    if (name == gd::defaultSong.name && data.get(gd::defaultSong) > data.get(gd::unlockMusic)) {
        // With defaultSong 5 and unlockMusic 3 the choice falls back to song 1; equal values are
        // left alone.
        data.set(gd::defaultSong, 1);
        return true;
    }
    return false;
}
