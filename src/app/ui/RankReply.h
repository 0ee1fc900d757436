#pragma once
// What the panel takes from one reply of the rank server: the rows, best first, and the player's
// own entry. Only a status-200 reply holding a JSON object counts; `success` false shows nothing.
// Names from the server are shown cleaned and shortened; the player's own name is offered for
// keeping only when it is a sane name (see saneName).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {
struct HttpResponse;
}

class RankReply {
public:
    // A kept or shown name is at most this many characters.
    static constexpr size_t kMaxNameLength = 24;

    struct Row {
        std::string nickname;  // cleaned for showing
        std::string score;     // decimal text; "" when the server sent no number
    };
    struct Personal {
        int64_t place = 0;                   // 0 when missing or not a number
        std::optional<std::string> nickname;  // only a sane name
        std::optional<double> score;
    };

    enum class Outcome {
        Failed,   // no reply or a status other than 200: the waiting goes on
        Nothing,  // a reply that shows nothing (success false, not a JSON object)
        Show,
    };

    // Reads a reply; the reasons of a failure go to the console as short excerpts.
    static RankReply read(const eng::HttpResponse& response);
    // The text as a name worth keeping: non-empty after trimming, valid UTF-8, without control
    // characters and at most kMaxNameLength characters; nothing otherwise.
    static std::optional<std::string> saneName(const std::string& text);
    // A name for a row: control characters dropped, cut to kMaxNameLength characters.
    static std::string shownName(const std::string& text);
    // The place mark: the medal for 1 to 3, else the place and a full stop ("N." from 100 on).
    static std::optional<std::string> medalImage(int64_t place);
    static std::string placeText(int64_t place);

    Outcome outcome = Outcome::Failed;
    std::vector<Row> rows;
    std::optional<Personal> personal;
};
