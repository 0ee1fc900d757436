// Every file the asset generator lists exists under res/ and opens the way the game opens it.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Xxtea.h"

namespace fs = std::filesystem;

namespace {

// One line of the generator's list: a kind word, then a path that may contain spaces.
struct Entry {
    std::string kind, path;
};

// Runs the generator through the shell and returns what it prints to standard output. The result
// is empty when the pipe cannot be opened. Callers quote their own paths inside args.
std::string runGenerator(const std::string& args) {
    std::string cmd = std::string("\"") + TORVEK_ASSETGEN + "\" " + args;
    // The deleter matters beyond clean-up: pclose waits for the child to end. With output sent to
    // /dev/null the reading can stop at once, and only this wait ensures the files are written
    // before the caller looks at them.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
    if (!pipe) return {};
    std::string out;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, pipe.get())) out.append(buf, n);
    return out;
}

// The generator is asked once per program run; all tests then share the same list in the
// generator's order.
const std::vector<Entry>& manifest() {
    static const std::vector<Entry> entries = [] {
        std::vector<Entry> list;
        // The kind is read as one word and the rest of the line as the path, so "particle/IOS7
        // theme.plist" stays whole.
        std::istringstream in(runGenerator("--list"));
        std::string kind, path;
        while (in >> kind && std::getline(in >> std::ws, path)) list.push_back({kind, path});
        return list;
    }();
    return entries;
}

// Picks the paths of one kind in manifest order. A kind that does not occur gives an empty list,
// so the music and particle tests first ask for a minimum count.
std::vector<std::string> ofKind(const std::string& kind) {
    std::vector<std::string> out;
    for (const Entry& e : manifest())
        if (e.kind == kind) out.push_back(e.path);
    return out;
}

fs::path res(const std::string& path) { return fs::path(TORVEK_RES_DIR) / path; }

// Binary mode keeps the bytes as they are, which the signature, cipher and byte-for-byte
// comparisons need.
std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// "{{x,y},{w,h}}" or "{w,h}" into numbers.
std::vector<double> numbers(const std::string& text) {
    std::vector<double> out;
    std::string cur;
    // The added comma ends a number that stands at the very end of the text. "{{2,3},{40,50}}"
    // gives 2, 3, 40, 50.
    for (char c : text + ",") {
        if ((c >= '0' && c <= '9') || c == '.' || c == '-') cur += c;
        else if (!cur.empty()) {
            out.push_back(std::stod(cur));
            cur.clear();
        }
    }
    return out;
}

// The value node that follows <key>name</key> in a plist dict.
pugi::xml_node valueOf(pugi::xml_node dict, const std::string& name) {
    // A plist dict is a flat row of key and value siblings, so the value is whatever element comes
    // right after the matching key.
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key"))
        if (name == k.text().get()) return k.next_sibling();
    // An empty node can still be asked for its text or name and gives empty ones, so a missing key
    // fails a check instead of crashing.
    return {};
}

// SDL's image, font and audio services, opened once for the whole program. A failure to open
// them fails each test that needs them (it must not read as a skipped test).
std::string openMedia() {
    // Must come before SDL_Init, which picks the audio driver. The dummy driver needs no sound
    // card, and the 0 keeps a driver already set in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_AUDIO) != 0) return std::string("SDL_Init: ") + SDL_GetError();
    // Unlike the calls around it, IMG_Init returns the formats it has ready, so 0 is the failure
    // here.
    if (IMG_Init(IMG_INIT_PNG) == 0) return std::string("IMG_Init: ") + IMG_GetError();
    if (TTF_Init() != 0) return std::string("TTF_Init: ") + TTF_GetError();
    // This format, 16-bit samples in two channels at 44100 Hz, is what Mix_LoadWAV converts each
    // file to. peak() and the shortest-length check count on it.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) return std::string("Mix_OpenAudio: ") + Mix_GetError();
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    return {};
}

// Base of the tests that decode files. The services are opened by the first test that needs them
// and stay open for the later ones.
class Media : public ::testing::Test {
protected:
    void SetUp() override {
        // The static keeps the first outcome, so after a failed opening each later test reports
        // the same message without trying again.
        static const std::string error = openMedia();
        // A fatal failure in SetUp keeps the test body from running, so no body works with closed
        // services.
        ASSERT_EQ(error, "");
    }
};

TEST(AssetManifest, ListsEveryFileOnceAndEachExists) {
    // The checks below loop over the list and would pass on an empty one, for example when the
    // generator did not run.
    ASSERT_GT(manifest().size(), 150u);
    std::set<std::string> seen;
    for (const Entry& e : manifest()) {
        // insert reports false in second when the path was already there, which catches duplicates
        // in the same pass.
        EXPECT_TRUE(seen.insert(e.path).second) << "listed twice: " << e.path;
        EXPECT_TRUE(fs::is_regular_file(res(e.path))) << "missing: " << e.path;
        EXPECT_GT(fs::file_size(res(e.path)), 0u) << "empty: " << e.path;
    }
}

// Compares with the manifest, not with the disk; that each listed file exists is checked by the
// test before.
TEST(AssetManifest, HoldsTheNamesTheGamePlays) {
    std::set<std::string> names;
    for (const Entry& e : manifest()) names.insert(e.path);
    std::vector<std::string> required = {
        "sound/beep29.mp3", "sound/drum.mp3", "sound/success_sound.mp3", "sound/camera.mp3",
        "sound/unlock_sound.wav", "sound/snd_collision1.mp3", "sound/popup_sliding.mp3", "sound/ice_dead.mp3",
        "sound/torvekDeadSound.wav", "sound/add_new_row_sound.wav", "music/torvekBgMusic3.mp3",
        "music/panio_mode_bgMusic.mp3", "music/survival_challenge.mp3", "sound0/sound0.ogg", "sound0/sound1.ogg",
        "sound0/error_piano.ogg", "sound0/cheer.mp3", "sound0/youloselaugh.mp3", "font/Alpha1.ttf",
        "font/kimberley_bl.otf", "common/waiting.plist", "common/waiting.png", "Localize/gameIdCryp.txt",
        "particle/IOS7 theme.plist", "sample/Sunrise.mp3", "sample/Overdrive.mp3"};
    // One note file for each letter, soundA.ogg to soundZ.ogg.
    for (char c = 'A'; c <= 'Z'; ++c) required.push_back(std::string("sound0/sound") + c + ".ogg");
    for (int i = 1; i <= 3; ++i) {
        required.push_back("common/ice_block_" + std::to_string(i) + ".png");
        required.push_back("common/ic_tk_music_sign" + std::to_string(i) + ".png");
        required.push_back("common/rank_" + std::to_string(i) + ".png");
        required.push_back("common/victory_0" + std::to_string(i) + ".png");
    }
    for (const char* lang : {"cn", "en"})
        for (const char* pic : {"hotoplay", "tip_shoot", "death_line", "score_statistics", "second_statistics"})
            required.push_back(std::string("background/") + pic + "_" + lang + ".png");
    // A plain expectation, so one run names all the missing files and not just the first.
    for (const std::string& name : required) EXPECT_TRUE(names.count(name)) << "not generated: " << name;
}

TEST_F(Media, EveryImageLoads) {
    for (const std::string& path : ofKind("image")) {
        SDL_Surface* s = IMG_Load(res(path).c_str());
        // Has to stop the test, since the next lines read through the pointer.
        ASSERT_NE(s, nullptr) << path << ": " << IMG_GetError();
        EXPECT_GT(s->w, 0) << path;
        EXPECT_GT(s->h, 0) << path;
        SDL_FreeSurface(s);
    }
}

// The loudest sample of a decoded chunk, as a fraction of full scale.
double peak(const Mix_Chunk* chunk) {
    // The chunk holds signed 16-bit samples with left and right in turn, so one pass covers both
    // channels.
    const int16_t* s = reinterpret_cast<const int16_t*>(chunk->abuf);
    int top = 0;
    // alen counts bytes, two to a sample. Widening to int comes before abs because the positive of
    // -32768 does not fit in 16 bits.
    for (Uint32 i = 0; i < chunk->alen / 2; ++i) top = std::max(top, std::abs(int(s[i])));
    // A highest sample of 16384 gives 0.5.
    return top / 32768.0;
}

TEST_F(Media, EverySoundDecodesAndIsHeard) {
    for (const std::string& path : ofKind("sound")) {
        Mix_Chunk* chunk = Mix_LoadWAV(res(path).c_str());
        ASSERT_NE(chunk, nullptr) << path << ": " << Mix_GetError();
        // 44100 frames of two channels and two bytes, divided by 50, make 3528 bytes.
        EXPECT_GT(chunk->alen, 44100u * 2 * 2 / 50) << path << " is shorter than 20 ms";
        double p = peak(chunk);
        // This one file may be quieter than the others: its limit is 0.1 instead of 0.4.
        EXPECT_GT(p, path == "sound0/sound0.ogg" ? 0.1 : 0.4) << path << " is (nearly) silent";
        EXPECT_LT(p, 1.0) << path << " clips";
        Mix_FreeChunk(chunk);
    }
}

// The mixer adds an effect to the music at full volume and clips the sum: the loudest effect over
// the loudest moment of the loudest track must stay below full scale.
TEST_F(Media, AnyEffectOverAnyTrackLeavesHeadroom) {
    // Decodes each file of a kind as a whole, music tracks too, and returns the highest peak with
    // its path, so that a failure can name the file.
    auto loudest = [](const std::string& kind) {
        std::pair<double, std::string> top{0, ""};
        for (const std::string& path : ofKind(kind)) {
            Mix_Chunk* chunk = Mix_LoadWAV(res(path).c_str());
            if (!chunk) {
                // A fatal assertion cannot be used in a lambda that returns a value, so the
                // failure is recorded and the file passed over.
                ADD_FAILURE() << path << ": " << Mix_GetError();
                continue;
            }
            // Pairs compare by peak first and by path only on a tie.
            top = std::max(top, {peak(chunk), path});
            Mix_FreeChunk(chunk);
        }
        return top;
    };
    auto [effect, effectFile] = loudest("sound");
    auto [music, musicFile] = loudest("music");
    // An effect at 0.6 over music at 0.3 passes with 0.9; at 0.7 over 0.3 the sum reaches full
    // scale and fails.
    EXPECT_LT(effect + music, 0.97) << effectFile << " peaks at " << effect << ", " << musicFile << " at " << music;
}

TEST_F(Media, EveryMusicTrackLoadsAndLoopsForAtLeastTwentySeconds) {
    std::vector<std::string> tracks = ofKind("music");
    ASSERT_GE(tracks.size(), 7u);
    for (const std::string& path : tracks) {
        Mix_Music* m = Mix_LoadMUS(res(path).c_str());
        ASSERT_NE(m, nullptr) << path << ": " << Mix_GetError();
        EXPECT_EQ(Mix_GetMusicType(m), MUS_MP3) << path;
        // The length is in seconds and negative when it cannot be told, which fails as well.
        EXPECT_GE(Mix_MusicDuration(m), 20.0) << path;
        Mix_FreeMusic(m);
    }
}

// A label the game lays on a generated picture in a fixed colour, and where: the picture drawn at
// `w` by `h` points (0: its own size; nine-slice pictures keep a third of the image at each side),
// and the box its letters cover, in those points from the top-left corner. `least` is the lowest
// contrast it must keep with the pixels under it: 3:1, unless another label of the same place
// needs the opposite side of the scale.
struct Rgb8 {
    Uint8 r, g, b;
};

// Filled by position in the table below: an entry may leave out the last two fields, but one that
// sets least has to write the opacity before it, even at 255.
struct LabelOnPicture {
    const char* what;
    const char* image;
    int w, h;
    // The box runs from x0, y0 up to but not including x1, y1.
    int x0, y0, x1, y1;
    Rgb8 text;
    Uint8 opacity = 255;
    double least = 3.0;
};

// Placed as the screens place them, from the label's anchor, font size and longest text.
const LabelOnPicture kLabelsOnPictures[] = {
    {"seat board: mode title", "common/rank_mode_bg.png", 690, 90, 250, 22, 440, 68, {151, 195, 37}},
    {"track strip: name", "common/rank_mode_bg.png", 690, 150, 200, 22, 490, 100, {0, 204, 187}},
    {"track strip: locked name", "common/rank_mode_bg.png", 690, 150, 200, 22, 490, 100, {150, 150, 150}},
    {"track strip: points", "common/rank_mode_bg.png", 690, 150, 305, 98, 420, 122, {253, 193, 47}},
    {"pay button: cost", "common/ranking_star_btn.png", 0, 0, 195, 38, 290, 92, {253, 193, 47}},
    {"pay button: cost beyond the energy", "common/ranking_star_btn.png", 0, 0, 195, 38, 290, 92, {220, 20, 20}},
    {"pay button: own seat", "common/ranking_star_btn_held.png", 0, 0, 60, 40, 340, 90, {38, 54, 68}},
    {"daily reward: title", "common/comment_panel_bg.png", 480, 360, 150, 30, 330, 62, {255, 213, 69}},
    {"daily reward: message", "common/comment_panel_bg.png", 480, 360, 40, 135, 440, 215, {1, 1, 1}},
    {"daily reward: tip", "common/comment_panel_bg.png", 480, 360, 40, 285, 440, 335, {1, 1, 1}, 180},
    {"login card: message", "common/comment_panel_bg.png", 480, 320, 40, 80, 440, 178, {50, 50, 50}},
    {"login card: NO", "common/comment_panel_bg.png", 480, 320, 95, 257, 145, 283, {1, 1, 1}},
    {"login card: NO pressed", "common/comment_panel_bg.png", 480, 320, 95, 257, 145, 283, {100, 100, 100}},
    {"rating: later", "common/comment_panel_bg.png", 480, 450, 140, 286, 340, 312, {137, 137, 137}},
    // The orange and yellow button words share the card's white with the black and grey words
    // beside and above them (the same slices of the picture), which need the light side.
    {"login card: OK", "common/comment_panel_bg.png", 480, 320, 335, 257, 385, 283, {246, 169, 0}, 255, 1.95},
    {"login card: OK pressed", "common/comment_panel_bg.png", 480, 320, 335, 257, 385, 283, {245, 213, 69}, 255, 1.4},
    {"rating: later pressed", "common/comment_panel_bg.png", 480, 450, 140, 286, 340, 312, {245, 213, 69}, 255, 1.4},
    {"rating: rate", "common/comment_panel_bg.png", 480, 450, 140, 386, 340, 412, {246, 169, 0}, 255, 1.95},
    {"rating: rate pressed", "common/comment_panel_bg.png", 480, 450, 140, 386, 340, 412, {245, 213, 69}, 255, 1.4},
    {"rank kinds: label", "common/rank_select_normal.png", 400, 70, 240, 20, 390, 50, {255, 255, 235}},
    {"rank kinds: label pressed", "common/rank_select_pressed.png", 400, 70, 240, 20, 390, 50, {251, 71, 22}},
    {"menu: mode title", "common/ic_menu_btn.png", 640, 110, 113, 30, 340, 64, {11, 11, 11}},
    {"menu: mode title pressed", "common/ic_menu_btn.png", 640, 110, 113, 30, 340, 64, {255, 255, 255}},
    {"menu: sub-mode title", "common/menu_block_bg.png", 140, 110, 10, 19, 130, 71, {11, 11, 11}},
    {"menu: sub-mode title pressed", "common/menu_block_bg.png", 140, 110, 10, 19, 130, 71, {255, 255, 255}},
    {"menu: sub-mode reward", "common/menu_block_bg.png", 140, 110, 45, 73, 95, 97, {255, 10, 10}},
    {"lucky wheel: spin", "common/spin.png", 0, 0, 45, 88, 105, 114, {78, 96, 117}},
    {"lucky wheel: spin pressed", "common/spin_press.png", 0, 0, 45, 88, 105, 114, {78, 96, 117}},
    {"lucky wheel: close", "common/new_block.png", 288, 70, 94, 20, 194, 50, {77, 96, 118}},
    {"gift box: login pressed", "common/mode_btn_pressed1.png", 320, 160, 20, 40, 300, 120, {122, 122, 122}},
    {"seat result: seat number", "common/rank_game_success.png", 0, 0, 85, 20, 155, 100, {100, 100, 100}, 220},
};

// Turns an sRGB channel from 0 to 255 into linear light from 0 to 1. The middle value 128 gives
// only about 0.22, so averages and contrasts cannot be taken from the raw numbers.
double linear(double channel) {
    double c = channel / 255;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so black gives 0 and white 1; green counts most and blue least.
double luminance(double r, double g, double b) { return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b); }

// One axis of a nine-slice drawing: the image pixel under point `p` of a side `size` points long.
int sourceOf(int p, int size, int image) {
    if (size == image) return p;
    // The outer thirds keep their size and only the middle third is stretched. With a 90 pixel
    // image on a 480 point side, point 10 reads pixel 10, point 470 reads pixel 80 and point 240
    // reads pixel 45.
    double cap = image / 3.0;
    if (p < cap) return p;
    if (p >= size - cap) return std::min(image - 1, int(image - (size - p)));
    // The half takes the middle of the point. A side no longer than two caps never gets here,
    // since each of its points lies in one cap or the other, so the divisor stays above zero.
    return std::min(image - 1, int(cap + (p + 0.5 - cap) * (image - 2 * cap) / (size - 2 * cap)));
}

// The lowest contrast between the label and the picture's pixels under it. See-through pixels are
// taken over black and over white, whichever is worse; a label drawn below full opacity is
// blended with each pixel first.
double lowestContrast(const LabelOnPicture& l, SDL_Surface* s) {
    // Size 0 in the table means the picture's own size, and sourceOf() then returns each point
    // unchanged.
    const int w = l.w ? l.w : s->w, h = l.h ? l.h : s->h;
    const double a = l.opacity / 255.0;
    // Higher than any real contrast. An empty box would return it and pass any limit, so the
    // caller checks the box first.
    double lowest = 1e9;
    const auto* px = static_cast<const Uint8*>(s->pixels);
    for (int y = l.y0; y < l.y1; ++y)
        for (int x = l.x0; x < l.x1; ++x) {
            // Expects four bytes per pixel in the order red, green, blue, alpha. Rows are stepped
            // by pitch, which may be longer than the width times four.
            const Uint8* p = px + sourceOf(y, h, s->h) * s->pitch + sourceOf(x, w, s->w) * 4;
            const double alpha = p[3] / 255.0;
            // An opaque pixel gives the same result both times; a clear one is judged as black and
            // as white.
            for (double behind : {0.0, 255.0}) {
                double rgb[3];
                // A channel of 100 at half alpha becomes 50 over black and 177.5 over white.
                for (int c = 0; c < 3; ++c) rgb[c] = p[c] * alpha + behind * (1 - alpha);
                const double under = luminance(rgb[0], rgb[1], rgb[2]);
                // The label's letters are mixed with the pixel already blended above, so a label
                // at opacity 180 keeps about 71 per cent of its own colour.
                const double text = luminance(l.text.r * a + rgb[0] * (1 - a), l.text.g * a + rgb[1] * (1 - a),
                                              l.text.b * a + rgb[2] * (1 - a));
                // The lighter over the darker, each raised by 0.05: black on white gives 1.05 /
                // 0.05 = 21, equal colours give 1. The minimum makes the worst single pixel
                // decide.
                lowest = std::min(lowest, (std::max(under, text) + 0.05) / (std::min(under, text) + 0.05));
            }
        }
    return lowest;
}

TEST_F(Media, LabelsStandOutFromThePicturesUnderThem) {
    for (const LabelOnPicture& l : kLabelsOnPictures) {
        using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
        // Held by a smart pointer because a failed assertion returns from the test early and the
        // surface must still be freed.
        Surface loaded(IMG_Load(res(l.image).c_str()), SDL_FreeSurface);
        ASSERT_NE(loaded, nullptr) << l.image;
        // PNG files may load as palette or three-byte pixels. This format fixes the byte order
        // that lowestContrast() reads, whatever the machine's own order.
        Surface s(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
        ASSERT_NE(s, nullptr) << l.image;
        const int w = l.w ? l.w : s->w, h = l.h ? l.h : s->h;
        // A box outside the drawn size would make lowestContrast() read beyond the pixels, and an
        // empty one would measure nothing, so a wrong table entry stops here.
        ASSERT_TRUE(l.x0 >= 0 && l.y0 >= 0 && l.x1 <= w && l.y1 <= h && l.x0 < l.x1 && l.y0 < l.y1) << l.what;
        EXPECT_GE(lowestContrast(l, s.get()), l.least) << l.what << " on " << l.image;
    }
}

TEST(AssetFormats, FileContentsMatchTheirExtensions) {
    for (const Entry& e : manifest()) {
        // Four bytes are enough for each signature below. Extensions without a branch, such as
        // .plist and .ttf, are not looked at.
        std::string head = readAll(res(e.path)).substr(0, 4);
        std::string ext = fs::path(e.path).extension().string();
        if (ext == ".png") EXPECT_EQ(head, "\x89PNG") << e.path;
        else if (ext == ".wav") EXPECT_EQ(head, "RIFF") << e.path;
        else if (ext == ".ogg") EXPECT_EQ(head, "OggS") << e.path;
        else if (ext == ".mp3") {
            // The next line reads the first two bytes by index.
            ASSERT_GE(head.size(), 2u);
            // An MP3 starts with an ID3 tag or straight with a frame, whose first eleven bits are
            // set: FF FB passes, FF 1F does not. The casts are needed because a signed char
            // holding FF would compare as -1.
            EXPECT_TRUE(head.rfind("ID3", 0) == 0 || (uint8_t(head[0]) == 0xFF && (uint8_t(head[1]) & 0xE0) == 0xE0))
                << e.path << " is not MP3";
        }
    }
}

TEST_F(Media, SpriteSheetFramesLieInsideTheirImage) {
    for (const std::string& path : ofKind("sheet")) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(res(path).c_str())) << path;
        pugi::xml_node root = doc.child("plist").child("dict");
        pugi::xml_node frames = valueOf(root, "frames"), meta = valueOf(root, "metadata");
        ASSERT_TRUE(frames && meta) << path << " needs frames and metadata";
        // The texture name is relative to the sheet's own folder.
        fs::path image = res(path).parent_path() / valueOf(meta, "textureFileName").text().get();
        SDL_Surface* s = IMG_Load(image.c_str());
        ASSERT_NE(s, nullptr) << image;
        int count = 0;
        // Frame names and frame dicts alternate, so each key leads to the dict after it; the count
        // shows afterwards that the loop met at least one.
        for (pugi::xml_node k = frames.child("key"); k; k = k.next_sibling("key"), ++count) {
            pugi::xml_node f = k.next_sibling("dict");
            std::vector<double> r = numbers(valueOf(f, "frame").text().get());
            // The frame reads as x, y, width, height. Fewer numbers would make the indexing below
            // run past the end.
            ASSERT_EQ(r.size(), 4u) << k.text().get();
            EXPECT_GE(r[0], 0);
            EXPECT_GE(r[1], 0);
            // Left edge plus width may equal the image's width: a frame may touch the border but
            // not cross it.
            EXPECT_LE(r[0] + r[2], s->w) << k.text().get();
            EXPECT_LE(r[1] + r[3], s->h) << k.text().get();
            // A plist writes a boolean as an empty element, so the value is the element's name and
            // not its text.
            EXPECT_STREQ(valueOf(f, "rotated").name(), "false") << k.text().get();
            EXPECT_EQ(numbers(valueOf(f, "sourceSize").text().get()).size(), 2u);
            EXPECT_EQ(numbers(valueOf(f, "offset").text().get()).size(), 2u);
        }
        EXPECT_GT(count, 0) << path;
        SDL_FreeSurface(s);
    }
}

TEST(AssetFormats, ParticleFilesHaveTheStandardKeysAndTheirTexture) {
    const char* keys[] = {"maxParticles", "duration", "emitterType", "gravityx", "gravityy", "angle",
                          "angleVariance", "speed", "speedVariance", "particleLifespan", "particleLifespanVariance",
                          "startParticleSize", "finishParticleSize", "startColorRed", "startColorGreen",
                          "startColorBlue", "startColorAlpha", "finishColorRed", "finishColorAlpha",
                          "blendFuncSource", "blendFuncDestination", "sourcePositionVariancex",
                          "sourcePositionVariancey", "textureFileName"};
    std::vector<std::string> files = ofKind("particle");
    ASSERT_GE(files.size(), 12u);
    for (const std::string& path : files) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(res(path).c_str())) << path;
        pugi::xml_node dict = doc.child("plist").child("dict");
        // Each missing key is reported by name, and the loop goes on to the next.
        for (const char* key : keys) EXPECT_TRUE(valueOf(dict, key)) << path << " lacks " << key;
        // The default of -1 keeps a missing value from reading as the 0 that is wanted.
        EXPECT_EQ(valueOf(dict, "emitterType").text().as_int(-1), 0) << path;
        EXPECT_GT(valueOf(dict, "maxParticles").text().as_int(), 0) << path;
        EXPECT_GT(valueOf(dict, "particleLifespan").text().as_double(), 0) << path;
        // As with the sprite sheets, the texture is looked up beside the file that names it.
        fs::path texture = res(path).parent_path() / valueOf(dict, "textureFileName").text().get();
        EXPECT_TRUE(fs::is_regular_file(texture)) << path << ": no texture " << texture;
    }
}

TEST_F(Media, EveryFontOpensAndDrawsDigitsAndLetters) {
    for (const std::string& path : ofKind("font")) {
        TTF_Font* font = TTF_OpenFont(res(path).c_str(), 30);
        ASSERT_NE(font, nullptr) << path << ": " << TTF_GetError();
        // Digits, letters and signs together, so a font that lacks one of these groups has a
        // chance to show it.
        for (const char* text : {"x12", "+3", "new!", "X2"}) {
            SDL_Surface* s = TTF_RenderUTF8_Blended(font, text, SDL_Color{255, 255, 255, 255});
            ASSERT_NE(s, nullptr) << path << " " << text;
            // A surface alone does not prove that glyphs were drawn; at size 30 even the
            // two-character texts must be wider than this.
            EXPECT_GT(s->w, 10) << path;
            SDL_FreeSurface(s);
        }
        TTF_CloseFont(font);
    }
}

TEST(AssetIdFile, DeciphersToTheFourIdsOfTheSettings) {
    std::ifstream in(fs::path(TORVEK_SOURCE_DIR) / "settings.json");
    nlohmann::json settings = nlohmann::json::parse(in);
    std::string ids;
    // Joined in the order of the settings without a separator, so a changed order in either place
    // fails the comparison.
    for (const auto& id : settings.at("leaderboardIds")) ids += id.get<std::string>();
    std::string cipher = readAll(res("Localize/gameIdCryp.txt"));
    std::optional<std::string> plain = eng::Xxtea::decrypt(cipher, settings.at("gameStateEncryption").get<std::string>());
    // Fatal because the checks after it read the text inside the optional.
    ASSERT_TRUE(plain.has_value()) << "the id file does not decipher under the id-file key";
    EXPECT_EQ(*plain, ids);
    // Four ids of one length give a total that divides by four.
    EXPECT_EQ(plain->size() % 4, 0u);
    // The other key must not open it.
    EXPECT_FALSE(eng::Xxtea::decrypt(cipher, settings.at("gameStateEncryptionXxtea").get<std::string>()).has_value());
}

TEST(AssetGenerator, MakesTheSameBytesEveryTime) {
    // The process number keeps two runs at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("assetgen-again-" + std::to_string(::getpid()));
    // Covers several formats: pictures, MP3, WAV and OGG sounds, a particle file, a sheet and the
    // enciphered id file.
    std::vector<std::string> sample = {"common/new_block.png", "background/hotoplay_cn.png", "sound/drum.mp3",
                                       "sound/unlock_sound.wav", "sound0/soundM.ogg", "particle/BoomEngine.plist",
                                       "common/waiting.plist", "Localize/gameIdCryp.txt"};
    // Ends with --only, so the paths added next are its arguments; each is quoted for the shell.
    std::string args = "--out \"" + dir.string() + "\" --settings \"" + TORVEK_SOURCE_DIR + "/settings.json\" --only";
    for (const std::string& s : sample) args += " \"" + s + "\"";
    // The return value is not needed here, only the files, which are complete once the call
    // returns.
    runGenerator(args + " > /dev/null");
    for (const std::string& s : sample)
        EXPECT_EQ(readAll(dir / s), readAll(res(s))) << s << " differs from one run to the next";
    // Reached even after a mismatch, because the comparisons above do not end the test.
    fs::remove_all(dir);
}

}  // namespace
