#pragma once
// The numbers of each game type on the play field: start speed, points per row, the combo at
// which the points double, the head bar's kind, the block look, the speed step and whether a
// death offers a continue. The survival levels come from SurvivalTable.
#include <optional>

#include "app/ui/ChallengeSeat.h"

class PlaySetup {
public:
    static constexpr double kEndlessSpeedStep = 0.04;
    static constexpr double kRankSpeedStep = 0.02;

    // Points per frame at construction; the start adds the speed mode or the song's tempo.
    static double startSpeed(int type, int level, const std::optional<ChallengeSeat>& seat);
    static int multiple(int type);
    // The combo that doubles the points; nothing in music games.
    static std::optional<int> doublingBase(int type);
    // 0 score, 1 countdown, 2 count-up.
    static int headBarType(int type);
    static int effectValue(int type);
    // Per counted second; 0 for the types that keep their speed.
    static double speedStep(int type);
    static bool offersContinue(int type);
    // The score a rank challenge must beat: the seat's score, or its score tag when the score is
    // empty, missing or 0 (a seat with neither gives 0).
    static double seatScoreToBeat(const ChallengeSeat& seat);
    // The column a button fires: mirrored in the mirror game and on a mirror seat.
    static int firedColumn(int type, const std::optional<ChallengeSeat>& seat, int buttonIndex);
    static bool iceRows(int type, const std::optional<ChallengeSeat>& seat);
};
