// The avatar sprite and the seat page's rows, with a native avatar cache whose answers the test
// gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/RankSingleView.h"
#include "app/ui/WebSprite.h"
#include "engine/loop/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/IosHandler.h"
#include "engine/platform/Platform.h"
#include "engine/render/Texture.h"
#include "engine/ui/TableView.h"
#include "game/AppHarness.h"
#include "game/GameTestSupport.h"

using nlohmann::json;

namespace {

// Records the avatar requests and answers none of them itself. The listener is kept beside its
// URL, so a test can answer later, in its own order, or after the sprite has gone. A request must
// carry both headUrl and listener, as both arguments are read without a check.
class AvatarNative : public eng::IosHandler {
public:
    std::vector<std::pair<std::string, eng::IosArg::Listener>> asked;  // URL, answer
    eng::NativeResult call(const eng::IosCall& c) override {
        if (c.methodName == "getImageCachePath") asked.emplace_back(c.arg("headUrl")->value(), c.arg("listener")->listener());
        return {true, nullptr};
    }
};

class WebSpriteTest : public ::testing::Test {
protected:
    // The platform setting and the texts are written before start(), since the texts are read at
    // start-up. The handler goes in last, so a request made during start-up can't land in asked
    // and shift the indexes the tests count on.
    void SetUp() override {
        h.settingsDocument["platform"] = "ios";
        gametest::writeEnglishTexts(h.dir);  // the seat rows' fixed words
        h.start();
        h.platform().files().addSearchPath(TORVEK_RES_DIR);
        h.frames(1);
        h.platform().ios().setHandler(native);
    }
    void TearDown() override { h.stop(); }
    // The sprite is held twice, by the scene and by sprites, so a test that wants it gone has to
    // drop both. The returned reference is good for as long as one of them remains.
    WebSprite& add(const std::string& url) {
        auto sprite = WebSprite::create(url, "", {56, 56});
        eng::Director::getInstance().getRunningScene()->addChild(sprite);
        sprites.push_back(sprite);
        return *sprite;
    }
    // A picture inside the avatar cache folder.
    std::string cachedPicture() {
        std::string folder = h.platform().files().writablePath() + WebSprite::kCacheFolder;
        std::filesystem::create_directories(folder);
        // A real image is copied, because the sprite has to load it as a texture. Without
        // overwrite_existing a second call in the same test would throw, as the name a.img is
        // fixed.
        std::filesystem::copy_file(h.platform().files().fullPathForFilename("common/ic_rank_hot.png"), folder + "a.img",
                                   std::filesystem::copy_options::overwrite_existing);
        return folder + "a.img";
    }
    // Answers the request made i-th, counted from 0, and runs one frame for what the answer sets
    // going. at() throws when there was no such request, which fails the test instead of reading
    // past the end.
    void answer(size_t i, const json& path) {
        native->asked.at(i).second(path);
        h.frames(1);
    }

    AppHarness h;
    std::shared_ptr<AvatarNative> native = std::make_shared<AvatarNative>();
    std::vector<eng::Ptr<WebSprite>> sprites;
};

// The box is 56 by 56, the size add() asks for, whatever the picture's own size. With an empty URL
// refreshHead() has nothing to ask for and the default picture stays.
TEST_F(WebSpriteTest, DefaultPictureStretchedAndNoRequestWithoutAUrl) {
    WebSprite& s = add("");
    ASSERT_NE(s.defaultHead(), nullptr);
    ASSERT_NE(s.defaultHead()->getTexture(), nullptr);
    EXPECT_NE(s.defaultHead()->getTexture()->getPath().find(WebSprite::kDefaultHead), std::string::npos);
    EXPECT_FLOAT_EQ(s.defaultHead()->getBoundingBox().size.width, 56);
    EXPECT_FLOAT_EQ(s.defaultHead()->getBoundingBox().size.height, 56);
    s.refreshHead();
    EXPECT_TRUE(native->asked.empty());
}

TEST_F(WebSpriteTest, TwoRequestsTheFirstPathSwapsAndNothingIsAskedAfter) {
    WebSprite& s = add("https://example.org/a.png");
    s.refreshHead();
    s.refreshHead();
    // Both calls ask, because no path had arrived when the second was made. The test then has two
    // open requests and can answer the second after the first has already swapped the picture.
    ASSERT_EQ(native->asked.size(), 2u);
    const std::string path = cachedPicture();
    answer(0, path);
    EXPECT_TRUE(s.isRefresh());
    h.frames(20);  // the fade-out, then the file's picture fades in
    EXPECT_EQ(s.defaultHead(), nullptr);
    ASSERT_NE(s.urlHead(), nullptr);
    EXPECT_EQ(s.urlHead()->getOpacity(), 255);
    EXPECT_FLOAT_EQ(s.urlHead()->getBoundingBox().size.width, 56);
    // By now the file's picture is shown. Neither this late second answer nor another
    // refreshHead() may start a request, so the count stays at 2.
    answer(1, cachedPicture());
    s.refreshHead();
    EXPECT_EQ(native->asked.size(), 2u);
}

TEST_F(WebSpriteTest, EmptyAnswersAskAgainForTheSameUrlABoundedNumberOfTimes) {
    WebSprite& s = add("https://example.org/b.png");
    s.refreshHead();
    // The loop runs kMaxRetries + 1 times: the first request and then the retries. The assertion
    // comes before the indexing, so a retry that was never made stops the test here.
    for (int i = 0; i <= WebSprite::kMaxRetries; ++i) {
        ASSERT_LT(size_t(i), native->asked.size()) << i;
        EXPECT_EQ(native->asked[size_t(i)].first, "https://example.org/b.png");
        // Even rounds answer with an empty string and odd rounds with null; both have to count as
        // no path and lead to the same retry.
        answer(size_t(i), i % 2 ? json(nullptr) : json(""));
        // Waits out the pause at 60 frames a second. The two spare frames cover the cut to a whole
        // number, so a pause of 1.5 seconds would give 92 frames.
        h.frames(int(60 * WebSprite::kRetryPause) + 2);
    }
    // The last round also waited out a pause, so a further retry would have shown up here as one
    // request too many.
    EXPECT_EQ(native->asked.size(), size_t(WebSprite::kMaxRetries) + 1);
    EXPECT_NE(s.defaultHead(), nullptr);
    EXPECT_FALSE(s.isRefresh());
}

TEST_F(WebSpriteTest, PathsOutsideTheCacheAreNeverLoaded) {
    const std::string folder = h.platform().files().writablePath() + WebSprite::kCacheFolder;
    // In turn: a file elsewhere, a climb out of the folder, a subfolder, a relative path, the
    // folder itself and its parent. An accepted path names a file directly inside the folder, as
    // 0123.img does below.
    for (const std::string& path :
         {std::string("/etc/passwd"), folder + "../gameTKData.txt", folder + "sub/a.img", std::string("avatars/a.img"),
          folder, folder + ".."}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(WebSprite::isCachedAvatarPath(path));
    }
    EXPECT_TRUE(WebSprite::isCachedAvatarPath(folder + "0123.img"));
    WebSprite& s = add("https://example.org/c.png");
    s.refreshHead();
    // The same rule seen through the sprite: a refused path leaves the default picture up and
    // isRefresh() false, even after the 20 frames a swap would have had.
    answer(0, "/etc/passwd");
    h.frames(20);
    EXPECT_FALSE(s.isRefresh());
    EXPECT_NE(s.defaultHead(), nullptr);
}

TEST_F(WebSpriteTest, ALateAnswerAfterTheSpriteHasGoneIsDropped) {
    WebSprite& s = add("https://example.org/d.png");
    s.refreshHead();
    s.removeFromParent();
    // Drops the second reference, after removeFromParent() gave up the scene's. The listener lives
    // on in native->asked, so the answer below calls it with no sprite left; the test passes by
    // getting through that and the frames after it.
    sprites.clear();
    answer(0, cachedPicture());
    h.frames(20);
    SUCCEED();
}

// ---- the seat page

std::vector<ChallengeSeat> seats(int n, const std::string& ownId = "") {
    std::vector<ChallengeSeat> out;
    for (int i = 1; i <= n; ++i) {
        ChallengeSeat s;
        // Seats count from 1 and rows from 0. Seat 2 (row 1) has no name, seat 3 (row 2) has an
        // empty tryTotal and seat 4 (row 3) carries ownId; the other tries are 1.5 times the
        // place, so seat 1 has 1.5 and seat 2 has 3.
        s.fields = {{"nickName", i == 2 ? "" : "N" + std::to_string(i)}, {"tryTotal", i == 3 ? json("") : json(i * 1.5)},
                    {"userId", i == 4 ? ownId : "u"}, {"headerUrl", "https://example.org/" + std::to_string(i)}};
        out.push_back(s);
    }
    return out;
}

TEST_F(WebSpriteTest, SeatRowsShowPlaceNameTriesAndOnlyTheOwnSeatGlows) {
    std::vector<ChallengeSeat> tapped;
    auto page = RankSingleView::create([&](ChallengeSeat& s) { tapped.push_back(s); }, seats(6, "me"), "me");
    eng::Director::getInstance().getRunningScene()->addChild(page);
    h.frames(1);
    auto rows = page->rankList()->getBuiltCells();
    ASSERT_GE(rows.size(), 6u);
    auto row = [&](size_t idx) { return page->rankList()->cellAtIndex(idx); };
    // The first place is marked with a picture, while the fourth has a label with its number. The
    // cast tells the two apart, as both children are called placeMark.
    EXPECT_NE(dynamic_cast<eng::Sprite*>(row(0)->getChildByName("placeMark")), nullptr);
    EXPECT_EQ(static_cast<eng::Label*>(row(3)->getChildByName("placeMark"))->getString(), "4. ");
    EXPECT_EQ(static_cast<eng::Label*>(row(1)->getChildByName("seatName"))->getString(), "No Name");
    EXPECT_EQ(static_cast<eng::Label*>(row(0)->getChildByName("tries"))->getString(), "1.5");
    EXPECT_EQ(static_cast<eng::Label*>(row(1)->getChildByName("tries"))->getString(), "3");
    EXPECT_EQ(static_cast<eng::Label*>(row(2)->getChildByName("tries"))->getString(), "0");
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(row(i)->getChildByName("ownSeatGlow") != nullptr, i == 3) << i;

    // Avatars load only once the page has been shown.
    EXPECT_TRUE(native->asked.empty());
    page->refreshCellHeader();
    EXPECT_EQ(native->asked.size(), rows.size());

    // seatTapped() takes the place counted from 1, so 5 gives N5. The seats were built without a
    // rankIndex; the page fills it in before the callback gets the seat.
    page->seatTapped(5);
    ASSERT_EQ(tapped.size(), 1u);
    EXPECT_EQ(tapped[0].number("rankIndex"), 5);
    EXPECT_EQ(tapped[0].text("nickName"), "N5");
    // There are six seats, so place 7 has none and the callback must not run again.
    page->seatTapped(7);
    EXPECT_EQ(tapped.size(), 1u);
}

TEST_F(WebSpriteTest, AnEmptyListGivesNoRowsAndWithoutAnOwnIdNothingGlows) {
    auto empty = RankSingleView::create([](ChallengeSeat&) {}, {}, "");
    eng::Director::getInstance().getRunningScene()->addChild(empty);
    // Seat 4 gets an empty userId here, equal to the empty own id. Comparing the two alone would
    // make its row glow, so an empty own id has to match nobody.
    auto page = RankSingleView::create([](ChallengeSeat&) {}, seats(5, ""), "");
    eng::Director::getInstance().getRunningScene()->addChild(page);
    h.frames(1);
    EXPECT_EQ(empty->rankList()->getBuiltCellCount(), 0u);
    for (auto* row : page->rankList()->getBuiltCells()) EXPECT_EQ(row->getChildByName("ownSeatGlow"), nullptr);
}

}  // namespace
