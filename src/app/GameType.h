#pragma once
// The game-type codes that pass between the screens: they decide the first screen, the board and
// its rules, the records and the result screen. A code is a plain int because any number can be
// asked for (a code outside this list shows the background only).
namespace GameType {
constexpr int Endless = 1;            // also when no code is given
constexpr int Survival = 2;
constexpr int Music = 3;
constexpr int JieZou = 4;             // the menu's music entry, played as Music
constexpr int Reverse = 5;            // played exactly as Endless; nothing enters it
constexpr int FillBlock = 6;          // nothing enters it
constexpr int Shoot = 7;
constexpr int Lightning = 8;
constexpr int Mirror = 9;
constexpr int Ice = 10;
constexpr int SurvivalChallenge = 11;
constexpr int MixChallenge = 12;      // entered only by the replay of a code 12 result
constexpr int Levels = 13;
constexpr int RankChallenge = 15;     // there is no code 14

// The endless family: the codes that start on the endless options screen.
constexpr bool isEndlessFamily(int type) {
    return type == Endless || type == Reverse || type == Shoot || type == Lightning || type == Mirror || type == Ice;
}
}  // namespace GameType
