#pragma once
// A full-screen labelled layer that takes the place of a screen not built yet, so the game scene
// routes every code. It remembers what it was built with, and a test can make it hand back its
// choice (choose) or a board's end (finish) as the real screen would.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"
#include "engine/nodes/LayerColor.h"

class StandInScreen : public eng::LayerColor {
public:
    // What the stand-in hands back when told to; none for a screen that hands nothing back.
    using Answer = std::function<void(const nlohmann::json& value)>;

    static eng::Ptr<StandInScreen> create(const std::string& standsFor, nlohmann::json args, Answer answer = {});
    StandInScreen(const std::string& standsFor, nlohmann::json args, Answer answer);

    const std::string& standsFor() const { return getName(); }
    const nlohmann::json& args() const { return args_; }
    // Hands back the choice (or the board's end record) as the real screen would; value is the
    // record's fields as JSON, or null for the default record.
    void choose(const nlohmann::json& value = nullptr);

    void describe(nlohmann::json& out) const override;

private:
    nlohmann::json args_;
    Answer answer_;
};
