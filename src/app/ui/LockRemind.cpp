/*
 * Turns a ladder level into the score it needs, level 4 giving 5000, and puts that number into the
 * reminder's text.
 */
#include "app/ui/LockRemind.h"

#include "app/Globals.h"
#include "app/function_plus/TextFormat.h"

int64_t LockRemind::thresholdFor(int level) {
    static constexpr int64_t kThresholds[] = {500, 1500, 3000, 5000, 10000, 20000};
    return level >= 1 && level <= 6 ? kThresholds[level - 1] : 0;
}

LockRemind::LockRemind(int level)
    : GrowingBarNotice(formatText(localizeTable["menu_lock_hint"], {thresholdFor(level)}),
                       Style{kBarColor, eng::TimerMode::OncePerFrame}) {}
