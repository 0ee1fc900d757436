#pragma once
// What the result screen's panel says for one finished game: the title, the big number and how
// it counts, the two record lines, the "new!" marks, the sounds and the rating card, and where
// share, replay and menu lead. Pure: the screen draws it, tests read it.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Types.h"

struct GameOverData;

class ResultPanel {
public:
    // A music game's grading: whole per cent of the song's notes that were hit.
    static int musicPercent(double notesHit, int songLength);
    // The big number's colour while a music percentage counts up to `value`.
    static std::optional<eng::Color3B> percentColor(int value);
    // The next song unlocks when every note of the newest unlocked song was hit without a miss.
    static bool unlocksNextSong(double notesHit, int songLength);

    // The panel for a record whose type is already the shown one (5 reads as 1). songLength and
    // unlockNext matter only for a music game. Reads the records it shows from GameData.
    static ResultPanel make(const GameOverData& data, int type, int songLength, int unlockNext);

    struct Line {
        std::string text;
        std::optional<eng::Color3B> color;  // none: white
    };
    struct Share {
        int mode = 0;
        double value = 0;
    };
    struct Route {
        int type = 0;
        std::optional<int> level;
    };

    std::string titleKey;
    // The big number: a fixed text, or "0" counting up to countTo (as a percentage when
    // percent is set).
    std::string bigText = "0";
    std::optional<int64_t> countTo;
    bool percent = false;
    std::optional<eng::Color3B> bigColor;  // none: green

    std::optional<Line> line1;  // none: hidden
    Line line2;
    bool newRecordMark = false;
    bool newSurvivalMark = false;
    bool tryAgainLabels = false;  // menu and replay carry their words (a lost survival level)
    bool successSound = false;
    bool ratingCard = false;
    bool showAdverts = false;  // the game was not won

    Share share;
    Route replay;
    std::optional<Route> menuGame;  // none: the main menu
};
