#pragma once
// Makes a player name: one capital letter, two small letters and the last three digits of the
// clock's seconds, last digit first. It reseeds the shared generator from the clock.
#include <cstdint>
#include <string>

namespace eng {
class Random;
}

class NameMaker {
public:
    static std::string make(int64_t clockSeconds, eng::Random& random);
};
