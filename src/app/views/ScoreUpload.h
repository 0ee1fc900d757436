#pragma once
// The leaderboard side of a finished game: which online board its result goes to, with which
// value and whether that upload is due, then the uploads in their order (the board, the total
// score, the best combo). Knows nothing of the screen, so the result screens share it.
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct GameOverData;

class ScoreUpload {
public:
    // The fixed boards beside the four of GameIDTable.
    static constexpr const char* kSurvivalChallengeBoard = "0005";
    static constexpr const char* kLevelsBoard = "0006";
    // The mix challenge keeps its own board: the levels board is read back as a level count
    // when progress is restored.
    static constexpr const char* kMixChallengeBoard = "0007";

    // The leaderboard codes a board hands over (rankinx).
    static constexpr int kSurvivalCode = 1;
    static constexpr int kEndlessMasterCode = 2;
    static constexpr int kSurvivalChallengeCode = 3;
    static constexpr int kMixChallengeCode = 4;
    static constexpr int kLevelsCode = 7;

    struct Upload {
        std::string board;
        double value = 0;
        bool operator==(const Upload&) const = default;
    };

    // What the login test's answer leads to.
    enum class AfterLogin { Upload, Prompt, Nothing };

    // The board choice for a result; reads GameIDTable, and GameData.levelindex for a level game.
    static ScoreUpload choose(const GameOverData& data);
    // No board: only the total score and a pending combo record.
    static ScoreUpload totalsOnly();

    // On Android the uploads wait for the social login test; elsewhere they go at once.
    static bool waitsForLogin(const std::string& platform) { return platform == "android"; }
    // Exactly "false" means logged out: the prompt when a board upload is due, else nothing.
    AfterLogin afterLoginAnswer(const std::string& answer) const;

    // The uploads due now, in order. A board whose id is missing (no id file) is left out.
    std::vector<Upload> uploads(bool comboPending) const;
    // Sends uploads(GLB_IsComboMax) with the player's name and clears the combo flag.
    void updateScore() const;
    // updateScore() at once, or on Android once the login test answers; a logged-out answer calls
    // `loggedOut` instead when a board upload was due (the caller's prompt), else does nothing.
    void sendWhenLoggedIn(std::function<void()> loggedOut = {}) const;
    // Android: asks the native part to log in for the due board and its value.
    void offerLogin() const;

    // The login prompt's text for the due board, from the text files.
    std::string promptText() const;

    std::optional<int> rankIndex;
    std::string gameid;  // "" when no board applies
    double upScore = 0;
    bool needUpdateScore = false;
};
