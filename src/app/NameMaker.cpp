/*
 * Reverses the clock's digits so that the fastest-changing come first, then seeds the letters with
 * up to six of them and ends the name with up to three.
 */
#include "app/NameMaker.h"

#include <algorithm>
#include <cctype>

#include "engine/platform/Random.h"

std::string NameMaker::make(int64_t clockSeconds, eng::Random& random) {
    std::string digits = std::to_string(clockSeconds < 0 ? -clockSeconds : clockSeconds);
    std::reverse(digits.begin(), digits.end());
    // 1712345678 reversed is 8765432171, giving seed 876543 and ending 876.
    random.seed(std::stoull(digits.substr(0, 6)));

    static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string name;
    for (int i = 0; i < 3; ++i) {
        char letter = alphabet[static_cast<size_t>(random.between(1, 26) - 1)];
        name += i == 0 ? letter : static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    }
    return name + digits.substr(0, 3);
}
