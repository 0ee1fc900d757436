#pragma once
// The desktop's stand-ins for the native screens (community, leaderboards, review page, a
// rewarded video): a dark page over everything on the Director's overlay. A page keeps every
// touch from the game below while it is up; an ordinary page closes on a tap, the video page
// only when its owner closes it.
#include <string>

#include "engine/core/Ref.h"

namespace eng {
class Node;
}

class StandinScreen {
public:
    static constexpr int kZOrder = 100;
    inline static const std::string kPageName = "standinPage";

    static eng::Weak<eng::Node> showPage(const std::string& title, const std::string& body);
    static eng::Weak<eng::Node> showVideo(const std::string& body);
    // Harmless for a page that is gone.
    static void close(const eng::Weak<eng::Node>& page);

private:
    static eng::Weak<eng::Node> show(const std::string& title, const std::string& body, const std::string& footer,
                                     bool tapCloses);
};
