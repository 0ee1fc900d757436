// The native part's seat-list answer of any content, read as the seat board reads it, each seat
// then handed on as the board hands it to the play field (a copy) and read for every value the
// board, the play field and the result show. The answer is readable exactly when the shared
// JSON reader takes it as an object (nested no deeper than its limit); its pages are the lists
// "classic", "ice" and "mirror" in that order, of objects only; a seat's numbers are finite and
// its energy a whole number from 0 to 2^53.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/ui/ChallengeSeat.h"
#include "app/ui/SeatListAnswer.h"
#include "engine/platform/Json.h"

namespace {

const char* const kLists[] = {"classic", "ice", "mirror"};
const char* const kTextKeys[] = {"mode", "modeId", "headerUrl", "nickName", "userId", "objectId"};
const char* const kNumberKeys[] = {"speed", "score", "scoreTag", "tryTotal", "energy"};

void readSeat(const ChallengeSeat& handed) {
    ChallengeSeat seat = handed;
    if (!seat.fields.is_object()) std::abort();
    for (const char* key : kTextKeys) seat.text(key);
    for (const char* key : kNumberKeys) {
        seat.has(key);
        seat.shownValue(key);
        if (auto n = seat.number(key); n && !(*n >= -1e300 && *n <= 1e300)) std::abort();
    }
    if (auto cost = seat.energyCost(); cost && (*cost < 0 || *cost > 9007199254740992LL)) std::abort();
    seat.hasPlayableSpeed();
    // The board and the play field add their own values to the seat they hand on.
    seat.set("rankIndex", 1);
    seat.set("currentScore", 42);
    if (!seat.number("currentScore")) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The fuzzing engine takes its initialisation hook only from the target itself, so the
    // diagnostics are silenced here, once.
    const std::string text(reinterpret_cast<const char*>(data), size);
    SeatListAnswer answer = SeatListAnswer::parse(text);
    auto document = eng::Json::decode(text);
    if (answer.readable != (document && document->is_object())) std::abort();
    int previous = -1;
    for (const SeatListAnswer::Page& page : answer.pages) {
        int order = 0;
        while (order < 3 && page.list != kLists[order]) ++order;
        if (order == 3 || order <= previous) std::abort();
        previous = order;
        for (const ChallengeSeat& seat : page.seats) readSeat(seat);
    }
    return 0;
}
