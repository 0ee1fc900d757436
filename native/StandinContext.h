#pragma once
// The platform services the desktop stand-in works with; they outlive it.
#include <string>

namespace eng {
class GlobalFunctions;
class HttpClient;
class MainThreadQueue;
class StandinAnswers;
}  // namespace eng

struct StandinContext {
    eng::MainThreadQueue& queue;
    eng::StandinAnswers& answers;
    eng::GlobalFunctions& globals;
    eng::HttpClient& http;
    std::string dataFolder;  // with a trailing '/'
};
