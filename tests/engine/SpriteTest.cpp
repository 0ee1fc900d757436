/*
 * Paints small images and writes sprite sheets for each test, loads them through Sprite and the
 * frame cache, then checks sizes, single drawn pixels and the lines written to stderr. Images are
 * painted with y running down from the top, while positions and pixel probes have y running up, so
 * an image's first rows appear at the higher y. Probes sit inside flat blocks of colour, which
 * makes a wrong rectangle, turn or flip show up as a different colour. A sheet must be added
 * before a sprite can ask for one of its frames by name.
 */
#include <nlohmann/json.hpp>

#include "RenderFixture.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

using namespace eng;
using enginetest::near;
using enginetest::Rgba;
using enginetest::StderrCapture;

namespace {

// kBlack is the background: a probe that expects it checks that the sprite does not reach that
// far.
const Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255};

// Puts the frame entries in unescaped and unchecked, so they must already be key and dict pairs.
// The texture name is looked up beside the sheet: ui/sheet.plist names just sheet.png.
std::string sheetPlist(int format, const std::string& frames, const std::string& texture) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>" + frames +
           "</dict><key>metadata</key><dict><key>format</key><integer>" + std::to_string(format) +
           "</integer><key>textureFileName</key><string>" + texture + "</string></dict></dict></plist>";
}

// One frame entry with the keys of format 2. rect is "{{x,y},{w,h}}" with the upright width and
// height even when rotated, and offset runs from the centre of the untrimmed box to the centre of
// the trimmed image, y up.
std::string frame2(const std::string& name, const std::string& rect, bool rotated, const std::string& offset,
                   const std::string& source) {
    return "<key>" + name + "</key><dict><key>frame</key><string>" + rect + "</string><key>offset</key><string>" +
           offset + "</string><key>rotated</key>" + (rotated ? "<true/>" : "<false/>") +
           "<key>sourceSize</key><string>" + source + "</string></dict>";
}

struct SpriteTest : enginetest::RenderFixture {
    SpriteFrameCache& frames() { return Director::getInstance().getSpriteFrameCache(); }

    // A 32x16 sheet: red square, green square, and a rotated 8x4 frame (upright: red top, blue bottom).
    void makeSheet() {
        // The first matching test wins, so the order matters: the two squares take x below 20, and
        // the blue and red strips share the 4 x 8 block beside them. What is left stays
        // transparent.
        makeImage("ui/sheet.png", 32, 16, [](int x, int y) {
            if (y >= 10) return Rgba{0, 0, 0, 0};
            if (x < 10) return kRed;
            if (x < 20) return kGreen;
            if (x < 22 && y < 8) return kBlue;  // rotated frame: upright bottom lies left
            if (x < 24 && y < 8) return kRed;
            return Rgba{0, 0, 0, 0};
        });
        // turned.png gives its upright size 8 x 4 but takes up 4 x 8 in the sheet, x 20 to 23 and
        // y 0 to 7. trimmed.png reuses the red square with a larger source size.
        writeFile("ui/sheet.plist",
                  sheetPlist(2,
                             frame2("red.png", "{{0,0},{10,10}}", false, "{0,0}", "{10,10}") +
                                 frame2("green.png", "{{10,0},{10,10}}", false, "{0,0}", "{10,10}") +
                                 frame2("turned.png", "{{20,0},{8,4}}", true, "{0,0}", "{8,4}") +
                                 frame2("trimmed.png", "{{0,0},{10,10}}", false, "{5,-5}", "{40,40}"),
                             "sheet.png"));
        // A failed ASSERT returns from makeSheet only, and the calling test carries on.
        ASSERT_TRUE(frames().addSpriteFramesWithFile("ui/sheet.plist"));
    }
};

}  // namespace

TEST_F(SpriteTest, ImageSpriteIsCentredOnItsPositionWithTheImageSize) {
    makeImage("box.png", 20, 10, kRed);
    auto s = Sprite::create("box.png");
    EXPECT_EQ(s->getContentSize(), Size(20, 10));
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
    s->setPosition(100, 100);
    scene_->addChild(s);
    // 20 x 10 centred on (100,100) spans x 90 to 110 and y 95 to 105. The first two probes lie
    // just inside opposite corners, the next two just past the right and upper edges.
    EXPECT_TRUE(near(pixelAt(91, 96), kRed));
    EXPECT_TRUE(near(pixelAt(109, 104), kRed));
    EXPECT_TRUE(near(pixelAt(111, 100), kBlack));
    EXPECT_TRUE(near(pixelAt(100, 106), kBlack));
    nlohmann::json j;
    s->describe(j);
    EXPECT_EQ(j["image"], "box.png");
}

TEST_F(SpriteTest, SheetFramePickedByNameAndSwapped) {
    makeSheet();
    auto s = Sprite::createWithSpriteFrameName("green.png");
    EXPECT_EQ(s->getContentSize(), Size(10, 10));
    s->setPosition(50, 50);
    scene_->addChild(s);
    EXPECT_TRUE(near(pixelAt(50, 50), kGreen));
    // Swapping the frame changes an already placed sprite, and describe() then reports the new
    // frame's name.
    s->setSpriteFrame("red.png");
    EXPECT_TRUE(near(pixelAt(50, 50), kRed));
    nlohmann::json j;
    s->describe(j);
    EXPECT_EQ(j["image"], "red.png");
}

TEST_F(SpriteTest, RotatedFrameIsDrawnUpright) {
    makeSheet();
    auto s = Sprite::createWithSpriteFrameName("turned.png");
    EXPECT_EQ(s->getContentSize(), Size(8, 4));
    s->setScale(10);  // 80 x 40 on screen
    s->setPosition(200, 200);
    scene_->addChild(s);
    // The sprite spans x 160 to 240 and y 180 to 220. Were the stored turn not undone, the colours
    // would split left and right, and (165,215) would read blue.
    EXPECT_TRUE(near(pixelAt(200, 215), kRed));   // top half
    EXPECT_TRUE(near(pixelAt(200, 185), kBlue));  // bottom half
    EXPECT_TRUE(near(pixelAt(165, 215), kRed));
    EXPECT_TRUE(near(pixelAt(235, 185), kBlue));
    EXPECT_TRUE(near(pixelAt(245, 200), kBlack));
}

TEST_F(SpriteTest, TrimmedFrameKeepsItsUntrimmedSizeAndOffset) {
    makeSheet();
    auto s = Sprite::createWithSpriteFrameName("trimmed.png");
    EXPECT_EQ(s->getContentSize(), Size(40, 40));
    // With the anchor at the corner, the position is the lower left of the untrimmed box, so the
    // numbers below can be added to 100 directly.
    s->setAnchorPoint({0, 0});
    s->setPosition(100, 100);
    scene_->addChild(s);
    // Trimmed 10x10 centred at (20+5, 20-5) inside the 40x40 box.
    EXPECT_TRUE(near(pixelAt(125, 115), kRed));
    // The centre of the whole box, which would be red if the offset were ignored.
    EXPECT_TRUE(near(pixelAt(120, 120), kBlack));
}

TEST_F(SpriteTest, FlipMirrorsTheImage) {
    makeImage("halves.png", 20, 20, [](int x, int y) { return x < 10 ? (y < 10 ? kRed : kBlue) : kGreen; });
    auto s = Sprite::create("halves.png");
    s->setPosition(100, 100);
    scene_->addChild(s);
    EXPECT_TRUE(near(pixelAt(95, 105), kRed));
    s->setFlippedX(true);
    EXPECT_TRUE(near(pixelAt(95, 105), kGreen));
    EXPECT_TRUE(near(pixelAt(105, 105), kRed));
    // Turned off again so that the vertical flip is tested alone. With both on, this probe would
    // show the green half instead of blue.
    s->setFlippedX(false);
    s->setFlippedY(true);
    EXPECT_TRUE(near(pixelAt(95, 105), kBlue));
}

TEST_F(SpriteTest, TextureRectAndTextureSwap) {
    makeImage("strip.png", 20, 10, [](int x, int) { return x < 10 ? kRed : kGreen; });
    makeImage("blue.png", 6, 6, kBlue);
    // The rectangle is in image pixels and picks the right half, x 10 to 19, which is green.
    auto s = Sprite::create("strip.png", Rect(10, 0, 10, 10));
    EXPECT_EQ(s->getContentSize(), Size(10, 10));
    s->setPosition(100, 100);
    scene_->addChild(s);
    EXPECT_TRUE(near(pixelAt(100, 100), kGreen));
    s->setTexture("blue.png");
    // A new texture replaces the old rectangle as well: the size becomes the whole 6 x 6 image,
    // not the earlier 10 x 10.
    EXPECT_EQ(s->getContentSize(), Size(6, 6));
    EXPECT_TRUE(near(pixelAt(100, 100), kBlue));
}

TEST_F(SpriteTest, FormatThreeKeysAndAliases) {
    makeImage("f3.png", 16, 16, [](int x, int) { return x < 8 ? kRed : kGreen; });
    // Format 3 names its keys differently and may list aliases. The frame is stored as g.png but
    // asked for only as alias.png, so the sprite can be made only if aliases are registered too.
    // Its rectangle is the green right half.
    writeFile("f3.plist", sheetPlist(3,
                                     "<key>g.png</key><dict><key>aliases</key><array><string>alias.png</string></array>"
                                     "<key>spriteOffset</key><string>{0,0}</string><key>spriteSize</key><string>{8,16}</string>"
                                     "<key>spriteSourceSize</key><string>{8,16}</string><key>textureRect</key>"
                                     "<string>{{8,0},{8,16}}</string><key>textureRotated</key><false/></dict>",
                                     "f3.png"));
    ASSERT_TRUE(frames().addSpriteFramesWithFile("f3.plist"));
    auto s = Sprite::createWithSpriteFrameName("alias.png");
    EXPECT_EQ(s->getContentSize(), Size(8, 16));
    s->setPosition(60, 60);
    scene_->addChild(s);
    EXPECT_TRUE(near(pixelAt(60, 60), kGreen));
}

TEST_F(SpriteTest, MissingImageFrameAndSheetGiveEmptyNodesAndOneLineEach) {
    // Must exist before the first failing call, or that call's message would not be counted.
    StderrCapture err;
    auto a = Sprite::create("nothere.png");
    // Asks for the same missing image again: the count below must still be 1, so a repeat is not
    // reported.
    auto b = Sprite::create("nothere.png");
    auto c = Sprite::createWithSpriteFrameName("noframe.png");
    bool sheet = frames().addSpriteFramesWithFile("nosheet.plist");
    scene_->addChild(a);
    // Draws a sprite that has no image before the lines are counted, so a message written while
    // drawing would show up too.
    Director::getInstance().render();
    EXPECT_EQ(a->getContentSize(), Size());
    EXPECT_EQ(c->getSpriteFrame(), nullptr);
    EXPECT_FALSE(sheet);
    EXPECT_EQ(err.linesWith("nothere.png"), 1);
    EXPECT_EQ(err.linesWith("noframe.png"), 1);
    EXPECT_EQ(err.linesWith("nosheet.plist"), 1);
}

TEST_F(SpriteTest, MalformedSheetsAreTreatedAsMissing) {
    makeImage("m.png", 8, 8, kRed);
    const std::string cases[] = {
        "<plist><dict><key>frames</key><dict>",                                      // cut short
        "not xml at all",                                                            // no plist
        "<plist><dict><key>frames</key><string>x</string></dict></plist>",          // frames not a dict
        "<plist><dict><key>frames</key><dict><key>a</key></dict></dict></plist>",  // key without value
        "<plist><dict><key>frames</key><dict><key>a</key><blob/></dict></dict></plist>",  // unknown element
    };
    int i = 0;
    for (const auto& text : cases) {
        // Each text gets its own file name, so its message can be counted alone.
        std::string name = "bad" + std::to_string(i++) + ".plist";
        writeFile(name, text);
        StderrCapture err;
        // The texture is passed in because these texts name none, which leaves the sheet itself as
        // the reason for failing.
        EXPECT_FALSE(frames().addSpriteFramesWithFile(name, "m.png")) << text;
        EXPECT_EQ(err.linesWith(name), 1) << text;
    }
    // A frame that lies outside its texture or has a broken rectangle is skipped, the rest load.
    writeFile("partial.plist", sheetPlist(2,
                                          frame2("ok.png", "{{0,0},{8,8}}", false, "{0,0}", "{8,8}") +
                                              frame2("out.png", "{{4,4},{8,8}}", false, "{0,0}", "{8,8}") +
                                              frame2("broken.png", "{{0,0},{8}}", false, "{0,0}", "{8,8}"),
                                          "m.png"));
    StderrCapture err;
    // The image is 8 x 8. ok.png fills it exactly and is accepted, out.png would end at 4 + 8 =
    // 12, and broken.png has no height. The sheet still counts as loaded.
    EXPECT_TRUE(frames().addSpriteFramesWithFile("partial.plist"));
    EXPECT_TRUE(frames().hasSpriteFrame("ok.png"));
    EXPECT_FALSE(frames().hasSpriteFrame("out.png"));
    EXPECT_FALSE(frames().hasSpriteFrame("broken.png"));
    EXPECT_EQ(err.linesWith("out.png"), 1);
    EXPECT_EQ(err.linesWith("broken.png"), 1);
}

TEST_F(SpriteTest, AFormatOrANumberOutOfRangeMakesTheSheetOrTheFrameBad) {
    makeImage("r.png", 16, 16, kRed);
    const std::string frame = frame2("ok.png", "{{0,0},{8,8}}", false, "{0,0}", "{8,8}");
    int n = 0;
    // Two reals far beyond the range of int, an integer above 2147483647, and two small integers
    // that are not accepted formats. The frame is valid in each case, so only the format can make
    // the sheet fail.
    for (const std::string format : {"<real>1e300</real>", "<real>-1e300</real>", "<integer>3000000000</integer>",
                                     "<integer>-1</integer>", "<integer>4</integer>"}) {
        SCOPED_TRACE(format);
        std::string plist = sheetPlist(2, frame, "r.png");
        // 20 is the length of the text being replaced. The search finds the format because frame2
        // writes no integer elements of its own.
        plist.replace(plist.find("<integer>2</integer>"), 20, format);
        std::string name = "range" + std::to_string(++n) + ".plist";
        writeFile(name, plist);
        StderrCapture err;
        EXPECT_FALSE(frames().addSpriteFramesWithFile(name));
        EXPECT_EQ(err.linesWith(name), 1);
        // A refused sheet leaves none of its frames behind. This relies on no ok.png being in the
        // cache from elsewhere.
        EXPECT_EQ(frames().getSpriteFrameByName("ok.png"), nullptr);
    }
    // Format 0 keeps its numbers as numbers: one beyond a float's range spoils only its frame.
    writeFile("zero.plist",
              sheetPlist(0,
                         "<key>far.png</key><dict><key>x</key><real>1e300</real><key>y</key><real>0</real>"
                         "<key>width</key><real>8</real><key>height</key><real>8</real></dict>"
                         "<key>near.png</key><dict><key>x</key><real>0</real><key>y</key><real>0</real>"
                         "<key>width</key><real>8</real><key>height</key><real>8</real></dict>",
                         "r.png"));
    StderrCapture err;
    // 1e300 is an ordinary double, but a float ends near 3.4e38, so far.png cannot be converted.
    // near.png differs only in its x and must load.
    EXPECT_TRUE(frames().addSpriteFramesWithFile("zero.plist"));
    EXPECT_EQ(err.linesWith("far.png"), 1);
    EXPECT_NE(frames().getSpriteFrameByName("near.png"), nullptr);
}
