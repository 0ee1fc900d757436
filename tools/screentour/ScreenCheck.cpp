/*
 * Looks for layout faults in a series of samples of a screen: panels, buttons and labels that lie
 * off it, and text too large for its box or parent. The walk goes over the nodes of the first
 * sample, drops those that are not shown or that change in later samples, and tests the rest. Each
 * test answers with a description, or with an empty string when it finds nothing, and the
 * descriptions are collected under the node's path.
 */
#include "ScreenCheck.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

namespace {

// Boxes come in whole and half points; a point of slack keeps rounding out of the faults.
constexpr double kSlack = 1.0;

std::string lower(std::string text) {
    // The unsigned char parameter matters: tolower is undefined for the negative values a plain
    // char can hold beyond ASCII.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string number(double v) {
    std::ostringstream out;
    out << std::round(v * 10) / 10;
    return out.str();
}

std::string boxText(const SeenNode& n) {
    return "[" + number(n.x) + "," + number(n.y) + " " + number(n.w) + "x" + number(n.h) + "]";
}

bool sameBox(const SeenNode& a, const SeenNode& b) {
    // Opacity must match exactly, so a node that is fading counts as moving even while its box
    // stays put.
    return std::abs(a.x - b.x) < 0.5 && std::abs(a.y - b.y) < 0.5 && std::abs(a.w - b.w) < 0.5 &&
           std::abs(a.h - b.h) < 0.5 && a.opacity == b.opacity && a.visible == b.visible;
}

bool shown(const SeenNode& n) { return n.visible && n.opacity > 0 && n.w > 0 && n.h > 0; }

std::string quoted(const std::string& text) {
    std::string line = text.substr(0, text.find('\n'));
    return "\"" + (line.size() > 40 ? line.substr(0, 40) + "..." : line) + "\"";
}

}  // namespace

bool ScreenCheck::isButton(const SeenNode& node) {
    // The tap area and a button of the clear image draw nothing: nobody sees where they lie (what
    // such a button carries is looked at on its own).
    if (node.type == "BlankSpaceButton" || node.image == "common/transport.png") return false;
    // A bare widget is what the platform alert makes its buttons of.
    return node.type.find("Button") != std::string::npos || node.type == "CheckBox" || node.type == "Widget";
}

bool ScreenCheck::isPanel(const SeenNode& node) {
    // The space keeps a word from forming across the end of the name and the start of the type.
    std::string names = lower(node.name + " " + node.type);
    for (const char* word : {"panel", "card", "alert", "dialog", "window", "popup", "remind"})
        if (names.find(word) != std::string::npos) return true;
    return false;
}

bool ScreenCheck::atRest(const SeenNode& node, const std::vector<ScreenSample>& samples) {
    // Each sample is compared with the node given, not with the sample before, so slow drift adds
    // up: 0.2 points a sample passes twice and fails at 0.6. A node without a match counts as
    // moving.
    for (size_t i = 1; i < samples.size(); ++i) {
        const SeenNode* other = samples[i].match(node);
        if (!other || !sameBox(node, *other)) return false;
    }
    return true;
}

std::string ScreenCheck::offScreen(const SeenNode& n) const {
    bool inside = n.x >= -kSlack && n.y >= -kSlack && n.x + n.w <= width_ + kSlack && n.y + n.h <= height_ + kSlack;
    if (inside) return "";
    bool whollyOut = n.x + n.w <= 0 || n.x >= width_ || n.y + n.h <= 0 || n.y >= height_;
    // A box wholly outside is a fault only on the overlay; elsewhere just a box that crosses the
    // edge is reported.
    if (whollyOut && !n.inOverlay) return "";
    return "lies off the " + number(width_) + "x" + number(height_) + " screen at " + boxText(n);
}

std::string ScreenCheck::overflow(const SeenNode& label, const SeenNode* parent) {
    std::string text = "text " + quoted(label.text);
    if (label.boxW > 0 && label.textW > label.boxW + kSlack)
        return text + " is " + number(label.textW) + " wide in its box of " + number(label.boxW);
    if (label.boxH > 0 && label.textH > label.boxH + kSlack)
        return text + " is " + number(label.textH) + " high in its box of " + number(label.boxH);
    // The parent's width is the limit only for a label that has no box width of its own.
    if (label.boxW <= 0 && parent && parent->w > 0 && label.w > parent->w + kSlack)
        return text + " is " + number(label.w) + " wide on " + parent->path + " of " + number(parent->w);
    return "";
}

std::vector<std::string> ScreenCheck::faults(const std::vector<ScreenSample>& samples,
                                             const std::vector<std::string>& placedOff) const {
    std::vector<std::string> found;
    if (samples.empty()) return found;
    const std::vector<SeenNode>& nodes = samples.front().nodes();
    for (const SeenNode& n : nodes) {
        // Everything an alert draws lies on the overlay, its card and its buttons alike.
        bool alert = n.inOverlay && n.parent >= 0;
        bool label = n.label && !n.text.empty();
        bool panel = isPanel(n) || alert;
        if (!label && !panel && !isButton(n)) continue;
        // A panel is tested even at opacity 0, while other labels and buttons must also have some
        // opacity.
        if (panel ? !(n.visible && n.w > 0 && n.h > 0) : !shown(n)) continue;
        if (!atRest(n, samples)) continue;
        auto report = [&](const std::string& what) {
            if (!what.empty()) found.push_back(n.path + " (" + n.type + "): " + what);
        };
        // A listed path covers its whole subtree: "menu/item" takes in "menu/item/icon" but not
        // "menu/item2".
        bool placed = std::any_of(placedOff.begin(), placedOff.end(), [&](const std::string& path) {
            return n.path == path || n.path.rfind(path + "/", 0) == 0;
        });
        if (!n.clipped && !placed) report(offScreen(n));
        if (!label) continue;
        const SeenNode* parent = n.parent >= 0 ? &nodes[n.parent] : nullptr;
        bool parentIsCard = parent && parent->inOverlay && parent->parent >= 0;
        bool boxedByParent = parent && (isButton(*parent) || isPanel(*parent) || parentIsCard);
        // Clipped and listed nodes skip only the off-screen test, so their text is still measured
        // here.
        report(overflow(n, boxedByParent ? parent : nullptr));
    }
    return found;
}
