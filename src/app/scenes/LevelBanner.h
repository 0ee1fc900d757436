#pragma once
// The banner before a survival level or a file level: "level" and the number slide in from the
// two sides, grow, and slide out again, with an instruction fading in below them.
#include <string>

#include "app/scenes/IntroBanner.h"
#include "engine/nodes/Label.h"

class LevelBanner : public IntroBanner {
public:
    static constexpr float kSurvivalOpen = 220;
    static constexpr float kLevelOpen = 260;

    struct Params {
        int level = 1;
        std::string instruction;
        float openHeight = kSurvivalOpen;
        float instructionSize = 32;
        float instructionBelowCentre = 80;
    };

    static eng::Ptr<LevelBanner> create(const Params& params);
    explicit LevelBanner(const Params& params);

    eng::Label* word() const { return word_; }
    eng::Label* number() const { return number_; }
    eng::Label* instruction() const { return instruction_; }

protected:
    void playTexts() override;

private:
    void slideOut();

    eng::Label* word_ = nullptr;  // children of this banner
    eng::Label* number_ = nullptr;
    eng::Label* instruction_ = nullptr;
};
