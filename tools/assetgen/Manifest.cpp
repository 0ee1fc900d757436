/*
 * Builds the list of assets the generator can write, each with its target path, its kind and a
 * function that produces the file. Building the list draws and synthesises nothing: the Builder
 * helpers wrap a drawing, sound or particle function in a closure, and the work happens when that
 * closure is called with a context and a file path. The track list is the exception, being read
 * while the list is built, since it decides how many preview entries there are. manifest() builds
 * everything on its first call and hands out the same list from then on.
 */
#include "Manifest.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <algorithm>

#include "Encoders.h"
#include "Fonts.h"
#include "IdFile.h"
#include "Images.h"
#include "Music.h"
#include "Notes.h"
#include "Particles.h"
#include "Sheets.h"
#include "Sounds.h"

namespace assetgen {

// The switch has no default, so a new Kind without its own case ends at the "?" below. The
// returned strings are literals and never need freeing.
const char* kindName(Kind kind) {
    switch (kind) {
        case Kind::Image: return "image";
        case Kind::Sheet: return "sheet";
        case Kind::Particle: return "particle";
        case Kind::Font: return "font";
        case Kind::Sound: return "sound";
        case Kind::Music: return "music";
        case Kind::IdFile: return "idfile";
    }
    return "?";
}

namespace {

// One preview per entry of the endless options' track list, named after the track. Names that
// could leave the sample folder are skipped.
std::vector<std::string> previewTrackNames() {
    std::ifstream in(ASSETGEN_TRACK_LIST);
    // The last argument turns exceptions off: a file that is absent or not valid JSON yields a
    // discarded value instead of a throw.
    nlohmann::json list = nlohmann::json::parse(in, nullptr, false);
    std::vector<std::string> names;
    // A discarded value is not an array either, so this one test covers an unreadable file, broken
    // JSON and JSON of another shape. The empty result only drops the previews; the rest of the
    // manifest is still built.
    if (!list.is_array()) {
        std::fprintf(stderr, "assetgen: cannot read the track list %s\n", ASSETGEN_TRACK_LIST);
        return names;
    }
    // Accepts letters, digits, '_' and '-' and refuses the empty name. Dots and slashes fail, so
    // "../x" cannot get through, and neither can "a.b" or a name with a space. The cast matters
    // because std::isalnum is undefined for negative char values.
    auto safe = [](const std::string& name) {
        return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
        });
    };
    // The order of the tests matters: entry[0] may be read only once the entry is known to be a
    // non-empty array. Entries that fail are dropped without a message, and repeated names are
    // kept.
    for (const auto& entry : list)
        if (entry.is_array() && !entry.empty() && entry[0].is_string() && safe(entry[0].get<std::string>()))
            names.push_back(entry[0].get<std::string>());
    return names;
}

// fmt must contain exactly one int conversion, as nothing checks it against n. Results longer than
// 63 characters are cut off. "common/victory_%02d.png" with 3 gives "common/victory_03.png".
std::string format(const char* fmt, int n) {
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, n);
    return buf;
}

// Collects the entries in the order of the calls. Each helper fixes the kind and wraps its
// argument into the common writer signature, which takes a Context and a target path.
class Builder {
public:
    // Public because the sprite sheet's plist and the id file have no helper and are pushed
    // directly.
    std::vector<Asset> list;

    // draw is any callable without arguments whose result has save(path). It is copied into the
    // closure, so it may carry captured values, and it runs anew each time the entry is written.
    template <class F>
    void image(std::string path, F draw, int previewW = 0, int previewH = 0) {
        list.push_back({std::move(path), Kind::Image,
                        [draw](const Context&, const std::filesystem::path& f) { draw().save(f); }, previewW,
                        previewH});
    }
    // Takes a function pointer, so it accepts plain functions and lambdas without captures; a
    // lambda that captures has to go through image. Unlike image, it makes the preview size
    // mandatory.
    void nineSlice(std::string path, Canvas (*draw)(), int previewW, int previewH) {
        image(std::move(path), draw, previewW, previewH);
    }
    // The kind decides two things besides the label: the level the samples are scaled to and the
    // music flag given to writeSound. Pass Kind::Music for tracks, or they are treated as effects.
    template <class F>
    void sound(std::string path, F synth, Kind kind = Kind::Sound) {
        bool music = kind == Kind::Music;
        list.push_back({std::move(path), kind,
                        [synth, music](const Context&, const std::filesystem::path& f) {
                            Pcm pcm = synth();
                            // Scaling happens here, after synthesis and before writing, so the
                            // levels of all sounds are set by two constants.
                            pcm.scale(music ? kMusicLevel : kEffectLevel);
                            writeSound(f, pcm, music);
                        }});
    }
    // tune runs only when the file is written, and its result goes straight to the particle
    // writer.
    template <class F>
    void particle(std::string path, F tune) {
        list.push_back({std::move(path), Kind::Particle,
                        [tune](const Context&, const std::filesystem::path& f) { particles::write(f, tune()); }});
    }
    // Only the source path is put together now; the font is copied when the entry is written. The
    // closure holds its own path object, so dejavuFile need not outlive the call.
    void font(std::string path, const char* dejavuFile) {
        std::filesystem::path source = std::filesystem::path(fonts::kDejaVuDir) / dejavuFile;
        list.push_back({std::move(path), Kind::Font,
                        [source](const Context&, const std::filesystem::path& f) { fonts::copyFont(f, source); }});
    }
};

// Registers every entry, section by section. Functions without parameters are passed by name,
// those with parameters through a small lambda that fixes the arguments.
std::vector<Asset> build() {
    using namespace images;
    Builder b;

    // Blocks of the play field.
    b.nineSlice("common/new_block.png", standardBlock, 191, 86);
    b.nineSlice("common/new_block_1.png", mixBlock, 159, 86);
    b.nineSlice("common/new_block_unuse.png", fillerBlock, 159, 86);
    b.nineSlice("common/IceBlock2.png", iceBlock, 191, 86);
    // i is captured by value, here and in the loops below, because the closures run long after the
    // loop has ended; a reference would dangle.
    for (int i = 1; i <= 3; ++i) b.image(format("common/ice_block_%d.png", i), [i] { return iceCrack(i); });
    // The width order is the reverse of the plain blocks above: here the name without a number is
    // the 159 one and the name with 1 is 191, while new_block.png is previewed at 191 and
    // new_block_1.png at 159.
    b.image("common/ic_tk_music_block.png", [] { return musicBlock(159); });
    b.image("common/ic_tk_music_block1.png", [] { return musicBlock(191); });
    for (int i = 1; i <= 3; ++i)
        b.image(format("common/ic_tk_music_sign%d.png", i), [i] { return musicSign(i); });
    b.image("common/ic_tk_music_selected.png", musicSelected);

    // Play field furniture.
    b.nineSlice("common/tor_vek_shoot_normal_bg.png", [] { return shootColumn(false); }, 158, 480);
    b.nineSlice("common/tor_vek_shoot_pressed_bg.png", [] { return shootColumn(true); }, 158, 480);
    b.nineSlice("common/shoot_divider.png", shootDivider, 4, 300);
    b.nineSlice("common/shoot_bottom_long_bg.png", deathLineBar, 640, 16);
    b.image("common/shoot_bottom_bg.png", shootBottomBand);
    b.image("background/ic_t_k_tiles_grid.png", tilesGrid);
    b.nineSlice("background/life_bg.png", comboBarBack, 640, 30);
    b.nineSlice("background/life_pro_bg.png", comboBarFill, 400, 30);
    b.nineSlice("common/pause_normal.png", [] { return pauseButton(false); }, 40, 40);
    b.nineSlice("common/pause_pressed.png", [] { return pauseButton(true); }, 40, 40);

    // Buttons and panels.
    b.nineSlice("common/mode_btn_nomal1.png", [] { return modeButton(false); }, 320, 100);
    b.nineSlice("common/mode_btn_pressed1.png", [] { return modeButton(true); }, 320, 100);
    b.nineSlice("common/transport.png", transparent, 120, 60);
    b.nineSlice("common/comment_panel_bg.png", commentPanel, 480, 450);
    b.nineSlice("common/ic_menu_btn.png", menuButtonBar, 640, 110);
    b.nineSlice("common/menu_block_bg.png", menuBlock, 140, 110);
    b.image("common/back_normal.png", [] { return backButton(false); });
    b.image("common/back_pressed.png", [] { return backButton(true); });
    b.image("common/panel_close_normal.png", [] { return closeButton(false); });
    b.image("common/panel_close_pressed.png", [] { return closeButton(true); });
    b.image("common/share.png", [] { return pillButton("share"); });
    b.image("common/play.png", [] { return pillButton("play"); });
    b.image("common/menu.png", [] { return pillButton("menu"); });
    b.image("common/mode_off.png", [] { return speedBox(false); });
    b.image("common/mode_on.png", [] { return speedBox(true); });
    b.image("common/mode_repeat_off.png", [] { return checkBox(false); });
    b.image("common/mode_repeat_on.png", [] { return checkBox(true); });
    b.nineSlice("common/rank_mode_bg.png", rankModeBand, 690, 150);
    // The first flag selects left, the second the blue variant.
    b.image("common/rank_mode_arrow_left.png", [] { return modeArrow(true, false); });
    b.image("common/rank_mode_arrow_right.png", [] { return modeArrow(false, false); });
    b.image("common/rank_mode_arrow_blue_left.png", [] { return modeArrow(true, true); });
    b.image("common/rank_mode_arrow_blue_right.png", [] { return modeArrow(false, true); });
    b.nineSlice("common/rank_select_normal.png", [] { return rankSelectButton(false); }, 400, 70);
    b.nineSlice("common/rank_select_pressed.png", [] { return rankSelectButton(true); }, 400, 70);
    b.nineSlice("common/scroll_bar_bg_green.png", scrollBar, 10, 200);
    // The second flag covers two meanings: off for the volume button, pressed for the rank and
    // star buttons.
    b.image("common/volume_on.png", [] { return roundButton("volume", false); });
    b.image("common/volume_off.png", [] { return roundButton("volume", true); });
    b.image("common/rank_normal.png", [] { return roundButton("rank", false); });
    b.image("common/rank_pressed2.png", [] { return roundButton("rank", true); });
    b.image("common/star_normal.png", [] { return roundButton("star", false); });
    b.image("common/star_pressed.png", [] { return roundButton("star", true); });
    b.image("common/ic_tor_v_cicle.png", circleButton);
    b.image("common/spin.png", [] { return spinButton(false); });
    b.image("common/spin_press.png", [] { return spinButton(true); });
    b.image("common/spin_wheel_en.png", [] { return spinWheel("en"); });
    b.image("common/spin_wheel_cn.png", [] { return spinWheel("cn"); });
    b.image("common/ranking_star_btn.png", payButton);
    b.image("common/ranking_star_btn_held.png", payButtonHeld);
    b.image("common/torvek_blur_bg.png", blurBackground);
    b.image("common/torvek_title_1.png", [] { return titleWord(1); });
    b.image("common/torvek_title_2.png", [] { return titleWord(2); });

    // Icons.
    b.image("common/ic_star_score.png", [] { return starIcon(64); });
    b.image("common/ic_life_score_d.png", [] { return lifeIcon(false); });
    b.image("common/ic_life_score_red_d.png", [] { return lifeIcon(true); });
    b.image("common/ic_rank_energy.png", energyIcon);
    b.image("common/ic_rank_hot.png", hotIcon);
    b.image("common/ic_shop.png", shopIcon);
    b.image("common/ic_tor_v_pad_game.png", gamepadIcon);
    b.image("common/ic_tor_v_star.png", bannerStar);
    b.image("common/ic_tor_v_lock2.png", lockIcon);
    b.image("common/ic_wait_indicator.png", waitIndicator);
    b.image("common/ic_t_k_play.png", [] { return glyphIcon("play"); });
    b.image("common/ic_t_k_menu.png", [] { return glyphIcon("menu"); });
    // File name and glyph differ here: the game icon is drawn with the "share" glyph.
    b.image("common/ic_t_k_game.png", [] { return glyphIcon("share"); });
    // Capturing the bare pointer is fine because it points at a string literal, which lives as
    // long as the program. "total" has no glyph of its own in categoryIcon and gets the trophy.
    for (const char* name : {"survival", "endless", "combo", "total"})
        b.image(std::string("common/rank_") + name + ".png", [name] { return categoryIcon(name); });
    b.image("common/appraise_star_5.png", fiveStars);
    b.image("common/ic_gift.png", giftBox);
    // Medals: places 1 to 3 of the lists and the song list's medal numbers.
    for (int i = 1; i <= 10; ++i) b.image(format("common/victory_%02d.png", i), [i] { return medal(i); });
    for (int i = 1; i <= 3; ++i) b.image(format("common/rank_%d.png", i), [i] { return rankBadge(i); });
    b.image("common/silver_medal@2x.png", silverMedal);
    b.image("common/rank_game_success.png", [] { return trophy(true); });
    b.image("common/rank_game_fail.png", [] { return trophy(false); });
    b.image("common/ic_rank_head_bg.png", headBackground);
    b.image("common/ic_rank_head_frame.png", headFrame);
    b.image("common/ic_rank_head_default.png", headDefault);
    b.image("common/ic_rank_name_background.png", namePlate);
    // i is both the number in the file name and the count of hearts or bolts. shopGoods has
    // positions for 1 to 3 only, so a longer loop needs more rows in its tables first.
    for (int i = 1; i <= 3; ++i) {
        b.image(format("common/shop_shield_%d.png", i), [i] { return shopGoods(true, i); });
        b.image(format("common/shop_flash_%d.png", i), [i] { return shopGoods(false, i); });
    }

    // The first-play guide, in Chinese and English.
    for (std::string lang : {"cn", "en"}) {
        b.image("background/hotoplay_" + lang + ".png", [lang] { return guideHowToPlay(lang); });
        b.image("background/tip_shoot_" + lang + ".png", [lang] { return guideShoot(lang); });
        b.image("background/death_line_" + lang + ".png", [lang] { return guideDeathLine(lang); });
        // The flag picks the counter: true for the score picture, false for the seconds.
        b.image("background/score_statistics_" + lang + ".png", [lang] { return guideCounter(lang, true); });
        b.image("background/second_statistics_" + lang + ".png", [lang] { return guideCounter(lang, false); });
    }

    // The waiting spinner's sprite sheet.
    b.image("common/waiting.png", [] { return waitingSheet(sheets::kWaitingFrames, sheets::kWaitingFrameSize); });
    b.list.push_back({"common/waiting.plist", Kind::Sheet,
                      [](const Context&, const std::filesystem::path& f) { sheets::writeWaiting(f, "waiting.png"); }});

    // Particles and their textures (textures are named beside their plist).
    b.image("particle/spark.png", particleSpark);
    b.image("particle/square.png", particleSquare);
    b.image("particle/shard.png", particleShard);
    b.image("particle/note.png", particleNote);
    b.image("particle/back_5.png", particleSnow);
    b.particle("particle/PlasmaEngine.plist", particles::plasma);
    b.particle("particle/BoomEngine.plist", particles::boom);
    b.particle("particle/BoomEngine2.plist", particles::boomSparks);
    b.particle("particle/BoomMusicEngine.plist", particles::boomMusic);
    b.particle("particle/bombParticleIce.plist", particles::iceBurst);
    b.particle("particle/bombGiftParticle.plist", particles::giftBurst);
    b.particle("particle/raindrops.plist", particles::rainDrops);
    b.particle("particle/musicdrops.plist", particles::musicDrops);
    b.particle("particle/squares.plist", particles::squares);
    b.particle("particle/title_white.plist", particles::titleSparkles);
    b.particle("particle/fly.plist", particles::fireflies);
    b.particle("particle/IOS7 theme.plist", particles::themeGlow);

    // Fonts.
    b.font("font/Alpha1.ttf", "DejaVuSansMono-Bold.ttf");
    // The source is a .ttf although the target name ends in .otf, so the extension says nothing
    // about the font's format.
    b.font("font/kimberley_bl.otf", "DejaVuSans-Bold.ttf");

    // Sound effects.
    b.sound("sound/beep29.mp3", sounds::beep);
    b.sound("sound/drum.mp3", sounds::drum);
    b.sound("sound/success_sound.mp3", sounds::success);
    b.sound("sound/camera.mp3", sounds::camera);
    b.sound("sound/unlock_sound.wav", sounds::unlock);
    b.sound("sound/snd_collision1.mp3", sounds::collision);
    b.sound("sound/popup_sliding.mp3", sounds::popupSliding);
    b.sound("sound/ice_dead.mp3", sounds::iceClear);
    b.sound("sound/torvekDeadSound.wav", sounds::glassDeath);
    b.sound("sound/add_new_row_sound.wav", sounds::addRow);

    // Music and the background-track previews.
    b.sound("music/torvekBgMusic3.mp3", music::survivalLevels, Kind::Music);
    b.sound("music/panio_mode_bgMusic.mp3", music::pianoMode, Kind::Music);
    b.sound("music/survival_challenge.mp3", music::challenge, Kind::Music);
    // Reads the track list at this point, so its content is fixed when the manifest is built. With
    // no usable names the loop adds nothing.
    const std::vector<std::string> tracks = previewTrackNames();
    for (size_t i = 0; i < tracks.size(); ++i) {
        // Numbers count from 1 by position among the accepted names, not by position in the file.
        // If the second of three entries is refused, the third becomes track 2, so editing the
        // list can change which preview a later name gets.
        int track = int(i) + 1;
        b.sound("sample/" + tracks[i] + ".mp3", [track] { return music::preview(track); }, Kind::Music);
    }

    // Song notes. SDL_mixer has no AAC decoder, so the notes are OGG under the names' base names.
    b.sound("sound0/sound0.ogg", [] { return notes::piano(notes::kMidiOfZero); });
    b.sound("sound0/sound1.ogg", [] { return notes::piano(notes::kMidiOfOne); });
    // Each letter is one MIDI number above the one before: 'A' is kMidiOfA, 'C' is 2 higher and
    // 'Z' 25 higher. This counts on the letters being contiguous, as they are in ASCII.
    for (char c = 'A'; c <= 'Z'; ++c)
        b.sound(std::string("sound0/sound") + c + ".ogg", [c] { return notes::piano(notes::kMidiOfA + (c - 'A')); });
    b.sound("sound0/error_piano.ogg", notes::errorNote);
    b.sound("sound0/cheer.mp3", notes::cheer);
    b.sound("sound0/youloselaugh.mp3", notes::loseLaugh);

    // The leaderboard ids.
    b.list.push_back({"Localize/gameIdCryp.txt", Kind::IdFile, [](const Context& ctx, const std::filesystem::path& f) {
                          idfile::write(ctx.settingsFile, f);
                      }});
    return b.list;
}

}  // namespace

// The list lives until the program ends, so callers may keep the reference or pointers into it.
const std::vector<Asset>& manifest() {
    // A function-local static is initialised once, on the first call, even if several threads
    // arrive together. Later calls do not read the track list again, so a change to it shows only
    // in the next run.
    static const std::vector<Asset> assets = build();
    return assets;
}

}  // namespace assetgen
