// A rank-server reply body of any content, read as the rank list reads a status-200 reply (and
// the same text as a failed request's message). A reply shows something only as a JSON object
// without `success` false; every row's name is one line of at most 24 characters with no
// control character; a score is empty or a finite number's text; the player's own name, when
// kept, is a sane name as it stands, and the place a whole number below 10^15.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/ui/RankReply.h"
#include "engine/platform/HttpResponse.h"
#include "engine/platform/Json.h"
#include "engine/ui/TextField.h"

namespace {

bool hasControl(const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) return true;
        if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(text[i + 1]) <= 0x9F)
            return true;
    }
    return false;
}

void checkName(const std::string& name) {
    if (hasControl(name) || eng::TextField::codePointCount(name) > RankReply::kMaxNameLength) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The fuzzing engine takes its initialisation hook only from the target itself, so the
    // diagnostics are silenced here, once.
    const std::string text(reinterpret_cast<const char*>(data), size);
    eng::HttpResponse failed;
    failed.errorCode = 7;
    failed.errorMessage = text;
    if (RankReply::read(failed).outcome != RankReply::Outcome::Failed) std::abort();

    eng::HttpResponse response;
    response.completed = true;
    response.status = 200;
    response.body = text;
    const RankReply reply = RankReply::read(response);
    if (reply.outcome == RankReply::Outcome::Failed) std::abort();
    if (reply.outcome == RankReply::Outcome::Nothing) {
        if (!reply.rows.empty() || reply.personal) std::abort();
        return 0;
    }
    auto document = eng::Json::decode(text);
    if (!document || !document->is_object()) std::abort();
    for (const RankReply::Row& row : reply.rows) {
        checkName(row.nickname);
        if (!row.score.empty() && !eng::Json::toDouble(nlohmann::json(row.score))) std::abort();
    }
    if (reply.personal) {
        const RankReply::Personal& own = *reply.personal;
        if (own.place <= -1000000000000000LL || own.place >= 1000000000000000LL) std::abort();
        if (own.score && !std::isfinite(*own.score)) std::abort();
        if (own.nickname) {
            checkName(*own.nickname);
            if (own.nickname->empty() || RankReply::saneName(*own.nickname) != own.nickname) std::abort();
        }
        RankReply::placeText(own.place);
        RankReply::medalImage(own.place);
    }
    return 0;
}
