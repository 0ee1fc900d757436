#pragma once
// Where the desktop's share sheet puts what the player shared: "shares/" in the data folder, one
// numbered text file per share ("share-0001.txt") and, when a screenshot went with it, a copy of
// the picture beside it ("share-0001.png").
#include <optional>
#include <string>

class ShareStore {
public:
    explicit ShareStore(std::string dataFolder);

    // The path of the text file written, or nothing (with a line on the console) on failure.
    // `screenshot` is copied only when it is a regular PNG file.
    std::optional<std::string> save(const std::string& title, const std::string& text, const std::string& mode,
                                    const std::string& screenshot = "");

    const std::string& folder() const { return folder_; }

private:
    std::string nextBaseName() const;

    std::string folder_;
};
