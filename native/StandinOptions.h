#pragma once
// The desktop stand-in's answers, read from the platform's answer table (the settings' "standin"
// object, changed by the driver's "standin KEY JSON"). Every key is declared here with its
// default; a value read later is always of the default's kind.
#include <cstdint>
#include <string>

namespace eng {
class StandinAnswers;
}

class StandinOptions {
public:
    // Declares every key; throws SettingsError for a settings value of the wrong kind.
    explicit StandinOptions(eng::StandinAnswers& answers);

    bool loggedIn() const;
    void setLoggedIn(bool on);
    bool loginSucceeds() const;
    std::string ktUserId() const;
    bool hasNewActivity() const;
    bool videoReady() const;
    bool videoWatched() const;
    int videoFrames() const;
    std::string seatListFile() const;
    int answerDelayFrames() const;
    std::string appVersion() const;

private:
    int whole(const char* key, int low, int high) const;

    eng::StandinAnswers& answers_;
};
