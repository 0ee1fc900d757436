/*
 * Picks the online board, value and due flag for a result, then sends what is due. choose() fills
 * the object; sendWhenLoggedIn() uploads at once or asks the Android side first, whose answer
 * leads to updateScore(), to the caller's prompt or to nothing. promptText() and offerLogin()
 * serve that prompt. The pending combo is shared through the global GLB_IsComboMax, which
 * updateScore() reads and clears.
 */
#include "app/views/ScoreUpload.h"

#include <cmath>

#include "app/GameDataFields.h"
#include "app/Globals.h"
#include "app/MyApp.h"
#include "app/function_plus/TextFormat.h"
#include "app/views/GameOverData.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/Device.h"
#include "engine/platform/Platform.h"

namespace {

const std::string kAndroidClass = "HostActivity";

// The highest survival level passed counts only from level 2 on, when this game raised it.
bool survivalDue(const GameOverData& data) {
    return data.survivalNum.value_or(0) > 1 && data.isNewSurvivalRecord.value_or(false);
}

// Seconds as whole hundredths: summed 0.01 s steps are never exact (ten seconds would go up as
// 999.99999999998).
double hundredths(double seconds) { return std::round(seconds * 100); }

}  // namespace

ScoreUpload ScoreUpload::choose(const GameOverData& data) {
    ScoreUpload up;
    up.rankIndex = data.rankinx;
    // Without a code the object stays as totalsOnly() makes it: no board and nothing due except
    // the totals.
    if (!data.rankinx) return up;
    switch (*data.rankinx) {
        case kSurvivalCode:
            up.gameid = GameIDTable[GameIdTable::kSurvival];
            up.upScore = data.survivalNum.value_or(0);
            up.needUpdateScore = survivalDue(data);
            break;
        case kEndlessMasterCode:
            up.gameid = GameIDTable[GameIdTable::kEndlessMaster];
            up.upScore = data.currentScore;
            // A score of 99 stays off this board, 100 goes up.
            up.needUpdateScore = data.currentScore >= 100;
            break;
        case kSurvivalChallengeCode:
            up.gameid = kSurvivalChallengeBoard;
            // 12.34 seconds go up as 1234; promptText() divides by 100 to show seconds again.
            up.upScore = hundredths(data.currentScore);
            up.needUpdateScore = true;
            break;
        case kMixChallengeCode:
            up.gameid = kMixChallengeBoard;
            up.upScore = hundredths(data.currentScore);
            up.needUpdateScore = true;
            break;
        case kLevelsCode:
            up.gameid = kLevelsBoard;
            // The value comes from the saved level records, not from the result just handed in.
            up.upScore = double(GameDataRecord::sum(GameData.get(gd::levelindex), -1));
            up.needUpdateScore = true;
            break;
        default:
            break;
    }
    // An id from GameIDTable can be empty. With the flag still set, a logged-out player would be
    // prompted for an upload that uploads() then leaves out.
    if (up.gameid.empty()) up.needUpdateScore = false;
    return up;
}

ScoreUpload ScoreUpload::totalsOnly() { return ScoreUpload{}; }

// Any answer but the exact word counts as logged in, an empty one included.
ScoreUpload::AfterLogin ScoreUpload::afterLoginAnswer(const std::string& answer) const {
    if (answer != "false") return AfterLogin::Upload;
    return needUpdateScore ? AfterLogin::Prompt : AfterLogin::Nothing;
}

std::vector<ScoreUpload::Upload> ScoreUpload::uploads(bool comboPending) const {
    std::vector<Upload> out;
    // Each upload passes through here, so a board without an id drops out while the order of the
    // others stays.
    auto add = [&out](std::string board, double value) {
        if (!board.empty()) out.push_back({std::move(board), value});
    };
    if (needUpdateScore) add(gameid, upScore);
    add(GameIDTable[GameIdTable::kTotalScore], double(GameData.get(gd::allTotalScore)));
    if (comboPending) add(GameIDTable[GameIdTable::kCombo], double(GameData.get(gd::comboScore)));
    return out;
}

void ScoreUpload::updateScore() const {
    const std::string nick = GameData.get(gd::nick);
    // The list is built once, before the loop, so clearing the flag afterwards cannot change it.
    // The clearing keeps a later call from sending the same combo again; after a logged-out answer
    // this is not reached and the combo stays pending.
    for (const Upload& upload : uploads(GLB_IsComboMax)) app().updateScore(upload.board, nick, upload.value, true);
    GLB_IsComboMax = false;
}

void ScoreUpload::sendWhenLoggedIn(std::function<void()> loggedOut) const {
    if (!waitsForLogin(app().device().getPlatform())) {
        updateScore();
        return;
    }
    // The uploads go even when the screen that asked has gone; only the prompt needs it.
    ScoreUpload upload = *this;
    app().platform().android().callStaticMethod(
        kAndroidClass, "isLoggedIn",
        {[upload, loggedOut](const std::string& answer) {
            // The answer may arrive when the app object is gone, and updateScore() needs app().
            if (!hasApp()) return;
            switch (upload.afterLoginAnswer(answer)) {
                case AfterLogin::Upload:
                    upload.updateScore();
                    break;
                case AfterLogin::Prompt:
                    // The callback is optional, and calling an empty std::function throws.
                    if (loggedOut) loggedOut();
                    break;
                case AfterLogin::Nothing:
                    break;
            }
        }},
        "(I)V");
}

void ScoreUpload::offerLogin() const {
    app().platform().android().callStaticMethod(kAndroidClass, "ShowKTPlayLoginView", {gameid, upScore});
}

std::string ScoreUpload::promptText() const {
    // A missing code reads as 0, which matches no case and gives an empty text.
    switch (rankIndex.value_or(0)) {
        case kSurvivalCode:
            return formatText(localizeTable["upload_score_1"], {upScore});
        case kEndlessMasterCode:
            return formatText(localizeTable["upload_score_2"], {upScore});
        case kSurvivalChallengeCode:
        case kMixChallengeCode:
            return formatText(localizeTable["upload_score_3"], {upScore / 100});
        case kLevelsCode:
            return formatText(localizeTable["upload_score_4"], {upScore});
        default:
            return "";
    }
}
