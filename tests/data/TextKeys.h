// Every interface text the game reads from "Localize/Localize_<lang>.JSON", with the
// placeholders its screen formats into it, in order ("%d", "%s" or "%.Nf", separated by
// blanks; empty for a plain text). Both language files hold exactly these keys, so a key that
// the code starts reading goes in here first, then into both files.
#pragma once

#include <string_view>

namespace textkeys {

struct TextKey {
    std::string_view key;
    std::string_view placeholders;
};

inline constexpr TextKey kTextKeys[] = {
    // Main menu: mode buttons, their subtitles and the two sub-menus.
    {"menu_btn_endless", ""},  // also the mode word of the endless head-bar title
    {"menu_btn_shotBlock", ""},  // also the mode word of the shoot head-bar title
    {"menu_btn_survival", ""},
    {"menu_btn_rankpk", ""},
    {"menu_btn_shot_subtitle", ""},  // subtitle of the rank-challenge button, shown as it stands
    {"menu_sub_btn_nomal", ""},  // also the first kind on the level banner
    {"menu_sub_btn_linght", ""},  // also a mode word and a kind on the level banner
    {"menu_sub_btn_ice", ""},  // also a mode word, a seat-board header and a banner kind
    {"menu_sub_btn_mirror", ""},  // also a mode word, a seat-board header and a banner kind
    {"survival_sub_nomal", ""},
    {"survival_sub_challenge", ""},
    {"survival_sub_mix", ""},  // opens the sixty levels
    {"survival_sub_music", ""},  // must read "Music Mode" / "钢琴模式": the button picks its particles by it
    {"endless_max_combo", "%d"},  // best combo; also line 2 of the endless result
    {"mode_survival_record_day", "%d"},  // highest survival level passed; also on the survival result

    // Main menu: unlock banner (ladder steps 1 to 5; 6 is never announced) and lock reminder.
    {"unlock_content_1", ""},
    {"unlock_content_2", ""},
    {"unlock_content_3", ""},
    {"unlock_content_4", ""},
    {"unlock_content_5", ""},
    {"unlock_content_6", ""},
    {"menu_lock_hint", "%d"},  // points that open the mode; also the track list's lock hint

    // Main menu: quit confirmation on the back key.
    {"alert_prompt", ""},  // also the title of the leaderboard panel's no-network alert
    {"alert_exit_info", ""},
    {"alert_btn_sure", ""},
    {"alert_btn_cancle", ""},

    // Daily reward card.
    {"dailyReward_title", ""},
    {"dailyReward_content", "%d"},  // points granted
    {"dailyReward_tip", ""},

    // In-app leaderboard panel and its category panel (no screen opens them).
    {"menu_btn_rank", ""},  // heading; in Chinese it also follows a board's name
    {"rank_survival", ""},
    {"rank_endless", ""},  // followed by level_master
    {"rank_combo", ""},
    {"rank_total_score", ""},
    {"rank_num", ""},
    {"rank_name", ""},
    {"rank_record", ""},
    {"rank_modify_nick", ""},
    {"alert_content", ""},  // no network

    // Gift box (no screen opens it).
    {"unity_tint", ""},
    {"ktplay_login_awawd", ""},

    // Lucky wheel (no screen opens it).
    {"spin_image_name", ""},  // the wheel image of the language, a path under res/
    {"spin_title", ""},
    {"spin_button_chou", ""},
    {"spin_button_close", ""},
    {"spin_luck_chou", "%s"},  // lives won, as text
    {"spin_noluck_cont", ""},
    {"spin_no_chou", ""},

    // Endless options screen and its background-track strip.
    {"level_select_title1", ""},
    {"level_rookie", ""},  // speed words, also joined to the mode word as "%s-%s"
    {"level_high", ""},
    {"level_master", ""},
    {"level_no_continuous_block", ""},
    {"notice_unlock", "%s"},  // name of the track or song just unlocked; also on the song list

    // Music-mode song list.
    {"music_mode_list_name", ""},
    {"music_mode_song_num", ""},
    {"music_mode_song_name", ""},
    {"music_mode_song_hot", ""},
    {"music_mode_enter", ""},
    {"music_mode_prompt", ""},
    {"notice_lock", "%s"},  // name of the locked song

    // Level grid.
    {"level_select_title", ""},

    // Rank-challenge seat board (ice and mirror headers are listed with the menu) and its seat
    // page: the detail panel, the holder's own seat and the login offer.
    {"menu_sub_btn_classic", ""},
    {"seat_no_name", ""},  // a seat without a holder's name
    {"seat_difficulty", ""},
    {"seat_current_record", ""},  // also the lost rank-challenge result's sub-heading
    {"seat_tries", ""},
    {"seat_record_holder", ""},  // on the pay button of the player's own seat
    {"seat_login_offer", ""},
    {"seat_login_later", ""},
    {"seat_login_challenge", ""},

    // Rhythm chooser (no screen builds it).
    {"jie_zou_info", ""},
    {"jie_zou_btnTitle", ""},
    {"paino_info", ""},
    {"paino_btnTitle", ""},

    // Intro banners before survival levels, challenges and file levels.
    {"mode_survival_instructions", "%d"},  // seconds to hold out
    {"survival_challenge", ""},  // also the head-bar title of the survival challenge
    {"survival_challenge_tint", ""},
    {"survival_sb_mix", ""},  // also the head-bar title of the mix challenge
    {"survival_sb_mix_tint", ""},
    {"level_show_show", ""},  // followed directly by the level's kinds

    // Head-bar titles.
    {"mode_survival_day", "%d"},  // survival level
    {"level_mix_title", "%d"},  // file level; also the level result's title record

    // First-play guide, pause overlay and continue prompt.
    {"guide_start_btn", ""},
    {"common_pause_title", ""},
    {"continue_info", "%d"},  // lives left
    {"comments_prompt", ""},

    // Result screen.
    {"common_gameover_title", ""},
    {"common_complete_title", ""},
    {"common_dead_title", ""},
    {"common_challenge_title", ""},
    {"common_best_title", "%d"},  // best score
    {"mode_challenge_record_day", "%.2f"},  // best time in seconds, not rounded
    {"music_success", ""},
    {"music_fail", ""},
    {"music_good", "%d"},  // notes hit
    {"music_error", "%d"},  // notes missed
    {"level_gameover_success", ""},
    {"level_gameover_thank", ""},  // after the last level
    {"level_gameover_fail", ""},
    {"level_gameover_try", "%d"},  // tries on the level
    {"common_menu_title", ""},
    {"common_try_again", ""},

    // Result screen: login prompt in place of a leaderboard upload.
    {"upload_score_1", "%d"},  // survival level
    {"upload_score_2", "%d"},  // endless score
    {"upload_score_3", "%.2f"},  // survival-challenge time in seconds (also the mix challenge's)
    {"upload_score_4", "%d"},  // levels: the highest level passed

    // Rank-challenge result.
    {"rank_challenge_success_title", ""},
    {"rank_challenge_fail_title", ""},
    {"rank_challenge_reward", ""},  // the won result's sub-heading

    // Share sheet, by the game type that is shared.
    {"share_content_1", "%d"},  // endless score
    {"share_content_2", "%d"},  // highest survival level passed
    {"share_content_3", "%s %d"},  // song title, share of the song played in percent
    {"share_content_4", "%.2f"},  // challenge time in seconds
    {"share_content_5", "%d"},  // level played
    {"share_content_6", "%d"},  // seat number of the rank challenge

    // Rating card.
    {"alert_cus_evaluation_title", ""},
    {"alert_cus_evaluation_content", ""},
    {"alert_cus_evaluation_btn1", ""},
    {"alert_cus_evaluation_btn3", ""},

    // Shop.
    {"shop_title", ""},
    {"shop_watch_video", ""},  // a video cell with a video ready
    {"shop_no_video", ""},

    // Listed among the game's texts, read by no screen today.
    {"type_directe", ""},
};

}  // namespace textkeys
