/*
 * Animates the word and the level number so that they meet, grow and part again, while the
 * instruction fades in and out. The word carries the sequence: its callbacks start the growth,
 * then slideOut(), then close(). The number runs matching actions of equal length without
 * callbacks, so a change to one duration must be made on both labels. From the open band to
 * close() takes about 1.8 s: 0.3 in, 0.5 growing, 1 out.
 */
#include "app/scenes/LevelBanner.h"

#include "Config.h"
#include "engine/actions/Actions.h"

using namespace eng;

namespace {
constexpr float kLabelsAboveCentre = 20;
constexpr float kMeetRightOfCentre = 60;
}  // namespace

Ptr<LevelBanner> LevelBanner::create(const Params& params) { return make<LevelBanner>(params); }

LevelBanner::LevelBanner(const Params& params) : IntroBanner(params.openHeight) {
    setName("levelBanner");
    Size s = screen();
    float y = s.height / 2 + kLabelsAboveCentre;
    auto word = Label::create("level", CONFIG_LEVEL_FONT, 78);
    word->setName("bannerWord");
    // Anchored by its right edge at x = 0, the word starts just outside the left side.
    word->setAnchorPoint({1, 0.5f});
    word->setPosition(0, y);
    word->setScale(0.6f);
    addChild(word);
    word_ = word.get();

    auto number = Label::create(std::to_string(params.level), CONFIG_LEVEL_FONT, 78);
    number->setName("bannerNumber");
    number->setTextColor({255, 0, 0, 255});
    // Anchored by its left edge at the full width, the number starts just outside the right side.
    number->setAnchorPoint({0, 0.5f});
    number->setPosition(s.width, y);
    number->setScale(0.6f);
    addChild(number);
    number_ = number.get();

    auto instruction = Label::create(params.instruction, CONFIG_COMMON_FONT, params.instructionSize);
    instruction->setName("bannerInstruction");
    instruction->setAnchorPoint({0.5f, 0});
    instruction->setPosition(s.width / 2, s.height / 2 - params.instructionBelowCentre);
    instruction->setOpacity(1);
    addChild(instruction);
    instruction_ = instruction.get();
}

void LevelBanner::playTexts() {
    Size s = screen();
    // Both labels move to this same x. With their opposite anchors, the word ends where the number
    // begins.
    float meet = s.width / 2 + kMeetRightOfCentre;
    Weak<LevelBanner> self(this);
    auto grow = [self] {
        Ptr<LevelBanner> b = self.lock();
        if (!b) return;
        b->instruction_->runAction(FadeIn::create(0.5f));
        b->number_->runAction(EaseElasticOut::create(ScaleTo::create(0.5f, 1)));
        // Only the word's growth leads on to slideOut(), so the labels leave once.
        b->word_->runAction(Sequence::create(EaseElasticOut::create(ScaleTo::create(0.5f, 1)), CallFunc::create([self] {
            if (Ptr<LevelBanner> banner = self.lock()) banner->slideOut();
        })));
    };
    number_->runAction(MoveTo::create(0.3f, {meet, number_->getPositionY()}));
    word_->runAction(Sequence::create(MoveTo::create(0.3f, {meet, word_->getPositionY()}), CallFunc::create(grow)));
}

void LevelBanner::slideOut() {
    Size s = screen();
    Weak<LevelBanner> self(this);
    number_->runAction(EaseBackIn::create(MoveTo::create(1, {s.width, number_->getPositionY()})));
    word_->runAction(Sequence::create(EaseBackIn::create(MoveTo::create(1, {0, word_->getPositionY()})),
                                      CallFunc::create([self] {
                                          Ptr<LevelBanner> b = self.lock();
                                          if (!b) return;
                                          // The short fade of the instruction runs while the band
                                          // is already closing.
                                          b->instruction_->runAction(FadeOut::create(0.1f));
                                          b->close();
                                      })));
}
