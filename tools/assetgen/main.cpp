// assetgen: writes every image, sprite sheet, particle file, font, sound and the id file that the
// game reads under res/.
//
//   assetgen --out DIR --settings FILE      generate everything (in parallel)
//   assetgen --out DIR --settings FILE --only PATH...   generate only the named files
//   assetgen --list                         print the manifest: "<kind> <path>" per line
//   assetgen --out DIR --sheet FILE         write a contact sheet of every image in DIR
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ContactSheet.h"
#include "Manifest.h"

namespace {

using assetgen::Asset;
using assetgen::Context;

int usage() {
    std::cerr << "usage: assetgen --list\n"
                 "       assetgen --out DIR --settings FILE [--only PATH...] [--jobs N]\n"
                 "       assetgen --out DIR --sheet FILE\n";
    return 2;
}

// Builds the given assets on a few threads; every asset is independent of the others.
bool generate(const Context& ctx, const std::vector<const Asset*>& todo, unsigned jobs) {
    std::atomic<size_t> next{0};
    std::atomic<bool> ok{true};
    std::mutex errors;
    auto worker = [&] {
        for (size_t i = next++; i < todo.size(); i = next++) {
            const Asset& a = *todo[i];
            std::filesystem::path file = ctx.outDir / a.path;
            try {
                std::filesystem::create_directories(file.parent_path());
                a.build(ctx, file);
            } catch (const std::exception& e) {
                std::lock_guard<std::mutex> lock(errors);
                std::cerr << "assetgen: " << a.path << ": " << e.what() << "\n";
                ok = false;
            }
        }
    };
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < jobs; ++t) threads.emplace_back(worker);
    for (auto& t : threads) t.join();
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    Context ctx;
    std::string sheet;
    std::vector<std::string> only;
    bool list = false;
    unsigned jobs = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw std::runtime_error(arg + " needs a value");
            return argv[++i];
        };
        try {
            if (arg == "--list") list = true;
            else if (arg == "--out") ctx.outDir = value();
            else if (arg == "--settings") ctx.settingsFile = value();
            else if (arg == "--sheet") sheet = value();
            else if (arg == "--jobs") jobs = std::max(1, std::stoi(value()));
            else if (arg == "--only") {
                while (i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0) only.push_back(argv[++i]);
            } else return usage();
        } catch (const std::exception& e) {
            std::cerr << "assetgen: " << e.what() << "\n";
            return usage();
        }
    }

    const auto& assets = assetgen::manifest();
    if (list) {
        for (const Asset& a : assets) std::cout << assetgen::kindName(a.kind) << ' ' << a.path << '\n';
        return 0;
    }
    if (ctx.outDir.empty()) return usage();
    if (!sheet.empty()) {
        try {
            assetgen::writeContactSheet(ctx.outDir, assets, sheet);
        } catch (const std::exception& e) {
            std::cerr << "assetgen: " << e.what() << "\n";
            return 1;
        }
        return 0;
    }
    if (ctx.settingsFile.empty()) return usage();

    std::vector<const Asset*> todo;
    for (const Asset& a : assets)
        if (only.empty() || std::find(only.begin(), only.end(), a.path) != only.end()) todo.push_back(&a);
    if (todo.size() < std::max<size_t>(only.size(), 1)) {
        std::cerr << "assetgen: --only names a file that is not in the manifest\n";
        return 2;
    }
    // The heaviest jobs (music) first, so that the threads finish together.
    std::stable_sort(todo.begin(), todo.end(), [](const Asset* a, const Asset* b) {
        return (a->kind == assetgen::Kind::Music) > (b->kind == assetgen::Kind::Music);
    });
    auto start = std::chrono::steady_clock::now();
    bool ok = generate(ctx, todo, jobs);
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << "assetgen: " << todo.size() << " files in " << secs << " s\n";
    return ok ? 0 : 1;
}
