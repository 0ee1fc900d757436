#pragma once
// Every picture of the game, each a function that draws it at the size its screen uses.
#include <string>

#include "Canvas.h"

namespace assetgen::images {

// Blocks (159 x 86 points on the 640-wide design).
Canvas standardBlock();
Canvas mixBlock();
Canvas fillerBlock();
Canvas iceBlock();
Canvas iceCrack(int variant);
Canvas musicBlock(int width);
Canvas musicSign(int variant);
Canvas musicSelected();

// Play field.
Canvas shootColumn(bool pressed);
Canvas shootDivider();
Canvas deathLineBar();
Canvas shootBottomBand();
Canvas tilesGrid();
Canvas comboBarBack();
Canvas comboBarFill();
Canvas pauseButton(bool pressed);

// Buttons and panels.
Canvas modeButton(bool pressed);
Canvas transparent();
Canvas commentPanel();
Canvas menuButtonBar();
Canvas menuBlock();
Canvas backButton(bool pressed);
Canvas closeButton(bool pressed);
Canvas pillButton(const std::string& icon);  // "share", "play", "menu"
Canvas speedBox(bool on);
Canvas checkBox(bool on);
Canvas rankModeBand();
Canvas modeArrow(bool left, bool blue);
Canvas rankSelectButton(bool pressed);
Canvas scrollBar();
Canvas roundButton(const std::string& icon, bool alt);  // bottom row: "volume", "rank", "star"
Canvas circleButton();
Canvas spinButton(bool pressed);
Canvas spinWheel(const std::string& lang);  // the lucky wheel, "en" or "cn"
Canvas payButton();
Canvas payButtonHeld();
Canvas blurBackground();
Canvas titleWord(int which);

// Icons.
Canvas starIcon(int size);
Canvas lifeIcon(bool red);
Canvas energyIcon();
Canvas hotIcon();
Canvas shopIcon();
Canvas gamepadIcon();
Canvas bannerStar();
Canvas lockIcon();
Canvas waitIndicator();
Canvas glyphIcon(const std::string& name);  // "play", "menu", "share"
Canvas categoryIcon(const std::string& name);  // "survival", "endless", "combo", "total"
Canvas fiveStars();
Canvas giftBox();
Canvas medal(int number);
Canvas rankBadge(int place);
Canvas silverMedal();
Canvas trophy(bool won);
Canvas headBackground();
Canvas headFrame();
Canvas headDefault();
Canvas namePlate();
Canvas shopGoods(bool lives, int count);

// The first-play guide, in a language ("cn" or "en").
Canvas guideHowToPlay(const std::string& lang);
Canvas guideShoot(const std::string& lang);
Canvas guideDeathLine(const std::string& lang);
Canvas guideCounter(const std::string& lang, bool score);

// Particle textures.
Canvas particleSpark();
Canvas particleSquare();
Canvas particleShard();
Canvas particleNote();
Canvas particleSnow();

// The waiting sprite sheet: one image of `frames` spinner frames side by side.
Canvas waitingSheet(int frames, int frameSize);

}  // namespace assetgen::images
