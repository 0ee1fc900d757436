// The screen tour: drives the real game headless through every screen a player can reach, writes
// one PNG a screen and checks what a person would see (ScreenCheck); `--sheet` then puts every
// screen on one contact sheet. scripts/screens runs the routes side by side.
//
//   screentour --list                              the routes' names
//   screentour --route NAME --lang CODE --out DIR [--scenes] [--screen WxH]
//   screentour --sheet DIR                         DIR/contact-sheet.png from the routes' lists
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "ScreenTour.h"
#include "TourGame.h"
#include "TourRoutes.h"
#include "TourSheet.h"

namespace {

struct Options {
    bool list = false, scenes = false;
    std::string route, lang = "en", out, sheet, screen;
};

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw std::runtime_error(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--list")
            o.list = true;
        else if (arg == "--scenes")
            o.scenes = true;
        else if (arg == "--route")
            o.route = value();
        else if (arg == "--lang")
            o.lang = value();
        else if (arg == "--out")
            o.out = value();
        else if (arg == "--sheet")
            o.sheet = value();
        else if (arg == "--screen")
            o.screen = value();
        else
            throw std::runtime_error("unknown argument " + arg);
    }
    return o;
}

const TourRoute& routeNamed(const std::string& name) {
    for (const TourRoute& r : TourRoutes::all())
        if (r.name == name) return r;
    throw std::runtime_error("no route " + name);
}

std::string numbered(const std::string& name) {
    const auto& routes = TourRoutes::all();
    for (size_t i = 0; i < routes.size(); ++i)
        if (routes[i].name == name) return (i + 1 < 10 ? "0" : "") + std::to_string(i + 1) + "-" + name;
    return name;
}

int walk(const Options& o) {
    const TourRoute& route = routeNamed(o.route);
    std::filesystem::create_directories(o.out);
    std::string id = o.lang + "-" + numbered(route.name);
    ScreenTour tour(o.out, id, o.scenes);
    std::filesystem::path data = std::filesystem::path(o.out) / ("data-" + id);
    std::filesystem::remove_all(data);
    int status = 0;
    try {
        std::vector<std::string> flags{"--platform", route.platform, "--lang",
                                       o.lang,       "--clock",      "2026-12-26T10:00:00"};
        if (!o.screen.empty()) flags.insert(flags.end(), {"--screen", o.screen});
        TourGame game(flags, data.string());
        route.walk(game, tour);
    } catch (const std::exception& e) {
        std::cout << o.lang << " route " << route.name << ": lost its way: " << e.what() << '\n';
        status = 2;
    }
    tour.writeList();
    std::filesystem::remove_all(data);
    return status ? status : tour.faults() ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        Options o = parse(argc, argv);
        if (o.list) {
            for (const TourRoute& r : TourRoutes::all()) std::cout << r.name << '\n';
            return 0;
        }
        if (!o.sheet.empty()) {
            TourSheet::write(ScreenTour::readLists(o.sheet), std::filesystem::path(o.sheet) / "contact-sheet.png");
            return 0;
        }
        if (o.route.empty() || o.out.empty())
            throw std::runtime_error("give --list, --sheet DIR or --route NAME --out DIR");
        return walk(o);
    } catch (const std::exception& e) {
        std::cerr << "screentour: " << e.what() << '\n';
        return 2;
    }
}
