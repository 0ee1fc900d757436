/*
 * Pins the text block printed for an error, first from format() with given frames, then through
 * the handler. The handler's own trace is not fixed, so only the start and the end of its output
 * are compared.
 */
#include <gtest/gtest.h>

#include "ErrorTrace.h"

namespace {

TEST(ErrorTrace, BlockHasTheRuleTheTaggedLineABlankLineTheTraceAndTheRule) {
    std::string rule(40, '-');
    EXPECT_EQ(ErrorTrace::format("bad index", {"frame a", "frame b"}),
              rule + "\nC++ ERROR: bad index\n\nframe a\nframe b\n" + rule + "\n");
    EXPECT_EQ(ErrorTrace::format("", {}), rule + "\nC++ ERROR: \n\n(no trace)\n" + rule + "\n");
}

TEST(ErrorTrace, HandlerPrintsTheBlockToStandardError) {
    testing::internal::CaptureStderr();
    __G__TRACKBACK__("boom");
    std::string out = testing::internal::GetCapturedStderr();
    EXPECT_EQ(out.find(std::string(40, '-') + "\nC++ ERROR: boom\n\n"), 0u);
    // The last 41 characters are the 40 dashes and their newline.
    EXPECT_EQ(out.substr(out.size() - 41), std::string(40, '-') + "\n");
}

}  // namespace
