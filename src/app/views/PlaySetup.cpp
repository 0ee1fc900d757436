/*
 * Turns a game type, with the survival level or the challenge seat where one matters, into the
 * numbers and switches a play field is set up with. The functions are plain lookups that keep no
 * state between calls, so they can be called in any order. A type that is not named in a function
 * gets that function's general answer, and a rank challenge takes its speed, mirroring and ice
 * from the seat.
 */
#include "app/views/PlaySetup.h"

#include "Config.h"
#include "app/GameType.h"
#include "app/views/SurvivalTable.h"

double PlaySetup::startSpeed(int type, int level, const std::optional<ChallengeSeat>& seat) {
    switch (type) {
        case GameType::Survival: return SurvivalTable::speed(level);
        case GameType::SurvivalChallenge: return 9.04;
        case GameType::MixChallenge: return 6.64;
        // Without a seat, or when the seat yields no number for its speed, a rank game starts at
        // the base speed.
        case GameType::RankChallenge: return seat ? seat->number("speed").value_or(CONFIG_BASE_SPEED) : CONFIG_BASE_SPEED;
        default: return CONFIG_BASE_SPEED;
    }
}

int PlaySetup::multiple(int type) {
    if (type == GameType::Mirror) return 3;
    if (type == GameType::Ice) return 2;
    return 1;
}

std::optional<int> PlaySetup::doublingBase(int type) {
    if (type == GameType::Music) return std::nullopt;
    if (type == GameType::Mirror) return 30;
    if (type == GameType::Ice) return 50;
    return 100;
}

int PlaySetup::headBarType(int type) {
    if (type == GameType::Survival) return 1;
    if (type == GameType::FillBlock || type == GameType::SurvivalChallenge || type == GameType::MixChallenge) return 2;
    return 0;
}

int PlaySetup::effectValue(int type) {
    if (type == GameType::Music) return 2;
    if (type == GameType::MixChallenge) return 3;
    return 7;
}

double PlaySetup::speedStep(int type) {
    if (GameType::isEndlessFamily(type)) return kEndlessSpeedStep;
    if (type == GameType::RankChallenge) return kRankSpeedStep;
    return 0;
}

bool PlaySetup::offersContinue(int type) {
    return type != GameType::Survival && type != GameType::Music && type != GameType::FillBlock &&
           type != GameType::RankChallenge;
}

double PlaySetup::seatScoreToBeat(const ChallengeSeat& seat) {
    std::optional<double> score = seat.number("score");
    if (!score || *score == 0) score = seat.number("scoreTag");
    return score.value_or(0);
}

int PlaySetup::firedColumn(int type, const std::optional<ChallengeSeat>& seat, int buttonIndex) {
    // Buttons count from 0 and columns from 1: button 0 fires column 1, or column 4 when mirrored,
    // and button 3 fires column 4, or column 1 when mirrored. The seat is tested before it is read
    // because a rank game may come without one.
    bool mirrored = type == GameType::Mirror ||
                    (type == GameType::RankChallenge && seat && seat->text("modeId") == RANK_CHALL_TYPE.mirror);
    return mirrored ? 4 - buttonIndex : buttonIndex + 1;
}

bool PlaySetup::iceRows(int type, const std::optional<ChallengeSeat>& seat) {
    return type == GameType::Ice ||
           (type == GameType::RankChallenge && seat && seat->text("modeId") == RANK_CHALL_TYPE.ice);
}
