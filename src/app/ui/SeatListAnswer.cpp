#include "app/ui/SeatListAnswer.h"

#include "engine/platform/Json.h"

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
    // The shared reader: a seat nested deeper than any real one would overflow the stack when it
    // is copied on, and a seat of many keys would take the plain ordered parser quadratic time.
    auto parsed = eng::Json::decodeOrdered(text);
    if (!parsed || !parsed->is_object()) return answer;
    nlohmann::ordered_json& doc = *parsed;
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
