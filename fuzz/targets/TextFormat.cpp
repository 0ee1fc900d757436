// The game's text formatter fed with a format from a data file and up to four arguments of any
// kind. Each placeholder takes at most one argument, so the text grows by no more than the
// arguments' longest renderings; a format without a '%' comes back as it stands.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/function_plus/TextFormat.h"

namespace {

// An argument from one piece of the input: 'i' and eight bytes a whole number, 'f' and eight
// bytes a double (any bit pattern), anything else the piece as text.
FormatArg argument(const std::string& piece) {
    if (piece.size() == 9 && (piece[0] == 'i' || piece[0] == 'f')) {
        if (piece[0] == 'i') {
            int64_t v = 0;
            std::memcpy(&v, piece.data() + 1, 8);
            return FormatArg(v);
        }
        double d = 0;
        std::memcpy(&d, piece.data() + 1, 8);
        return FormatArg(d);
    }
    return FormatArg(piece);
}

size_t longest(const FormatArg& a) {
    size_t n = std::max(a.asInteger().size(), a.asText().size());
    for (int decimals = 0; decimals <= 9; ++decimals) n = std::max(n, a.asFixed(decimals).size());
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The fuzzing engine takes its initialisation hook only from the target itself, so the
    // diagnostics are silenced here, once.
    // The format, then up to four arguments, each after a NUL byte.
    std::vector<std::string> pieces(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0 && pieces.size() < 5) pieces.emplace_back();
        else pieces.back() += static_cast<char>(data[i]);
    }
    const std::string& format = pieces[0];
    std::vector<FormatArg> args;
    for (size_t i = 1; i < pieces.size(); ++i) args.push_back(argument(pieces[i]));

    std::string out;
    switch (args.size()) {
        case 0: out = formatText(format, {}); break;
        case 1: out = formatText(format, {args[0]}); break;
        case 2: out = formatText(format, {args[0], args[1]}); break;
        case 3: out = formatText(format, {args[0], args[1], args[2]}); break;
        default: out = formatText(format, {args[0], args[1], args[2], args[3]}); break;
    }
    size_t bound = format.size();
    for (const FormatArg& a : args) bound += longest(a);
    if (out.size() > bound) std::abort();
    if (format.find('%') == std::string::npos && out != format) std::abort();
    return 0;
}
