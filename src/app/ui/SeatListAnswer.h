#pragma once
// The native part's seat-list answer read into pages: one page for each of the lists
// "classic", "ice" and "mirror" that the answer holds as an array, in that order. Entries that
// are not objects are left out. Text that is not JSON, or not an object, gives no page.
#include <string>
#include <vector>

#include "app/ui/ChallengeSeat.h"

struct SeatListAnswer {
    struct Page {
        std::string list;      // "classic", "ice" or "mirror"
        std::string titleKey;  // its mode word in the texts
        std::vector<ChallengeSeat> seats;
    };

    static SeatListAnswer parse(const std::string& text);

    bool readable = false;  // a JSON object
    std::vector<Page> pages;
};
