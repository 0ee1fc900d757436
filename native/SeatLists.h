#pragma once
// The rank-challenge seat lists the desktop serves: the file named by the stand-in's
// "seatListFile" (a path relative to the data folder, or absolute), passed on exactly as it
// stands so that any answer can be tried; with no file named, a built-in set of three lists.
#include <optional>
#include <string>

class SeatLists {
public:
    static constexpr size_t kMaxFileBytes = 4 * 1024 * 1024;

    // The JSON text to answer, or nothing (with a line on the console) when the named file
    // cannot be read; the game then gets no answer, as from a native part that never answers.
    static std::optional<std::string> answer(const std::string& seatListFile, const std::string& dataFolder,
                                             const std::string& ownUserId);

    // Three lists "classic", "ice" and "mirror" of a few seats each; the second classic seat
    // belongs to `ownUserId`.
    static std::string builtIn(const std::string& ownUserId);
};
