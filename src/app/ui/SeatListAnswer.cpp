#include "app/ui/SeatListAnswer.h"

namespace {

struct Kind {
    const char* list;
    const char* titleKey;
};
constexpr Kind kKinds[] = {
    {"classic", "menu_sub_btn_classic"}, {"ice", "menu_sub_btn_ice"}, {"mirror", "menu_sub_btn_mirror"}};

}  // namespace

SeatListAnswer SeatListAnswer::parse(const std::string& text) {
    SeatListAnswer answer;
    auto doc = nlohmann::ordered_json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return answer;
    answer.readable = true;
    for (const Kind& kind : kKinds) {
        auto it = doc.find(kind.list);
        if (it == doc.end() || !it->is_array()) continue;
        Page page{kind.list, kind.titleKey, {}};
        for (auto& entry : *it) {
            if (!entry.is_object()) continue;
            ChallengeSeat seat;
            seat.fields = std::move(entry);
            page.seats.push_back(std::move(seat));
        }
        answer.pages.push_back(std::move(page));
    }
    return answer;
}
