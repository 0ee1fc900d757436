#pragma once
// The routes of the screen tour: each starts the game afresh on one platform and walks a player's
// way through some screens, stopping at each to look at it.
#include <functional>
#include <string>
#include <vector>

class ScreenTour;
class TourGame;

struct TourRoute {
    std::string name;
    std::string platform;
    std::function<void(TourGame&, ScreenTour&)> walk;
};

class TourRoutes {
public:
    static const std::vector<TourRoute>& all();
};
