#pragma once
// What a person would see wrong on one screen at rest: an alert, panel, button or label that
// does not lie inside the screen, or a label whose text is wider (or, in a box of fixed height,
// higher) than its box.
//
// At rest: a node whose box, opacity and visibility are the same in every sample (frames apart,
// up to half a second); one moving in or out, pulsing, or gone meanwhile is left alone. A node wholly off the screen is
// placed there on purpose (a sub-menu waiting to slide in) and is not checked, except an alert, which must always lie
// whole on the screen. A node below a clipping or scrolling node shows only the part inside it and is not checked
// against the screen.
//
// A label's box: its dimensions where it has them (its text wraps at the width and sits in the
// box by its alignments); without dimensions, the button, panel or alert card it sits on.
#include <string>
#include <vector>

#include "ScreenSample.h"

class ScreenCheck {
public:
    ScreenCheck(double screenWidth, double screenHeight) : width_(screenWidth), height_(screenHeight) {}

    // Each fault as "PATH (Type): what"; `samples` are frames apart, the first is checked.
    // `placedOff`: paths of nodes (with what they hold) that the game places partly off the
    // screen in this state on purpose; they are not checked against the screen.
    std::vector<std::string> faults(const std::vector<ScreenSample>& samples,
                                    const std::vector<std::string>& placedOff = {}) const;

    static bool isButton(const SeenNode& node);
    static bool isPanel(const SeenNode& node);

private:
    static bool atRest(const SeenNode& node, const std::vector<ScreenSample>& samples);
    std::string offScreen(const SeenNode& node) const;
    static std::string overflow(const SeenNode& label, const SeenNode* parent);

    double width_, height_;
};
