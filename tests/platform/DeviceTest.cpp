/*
 * Checks the language, platform and identifier that a Device reports, and how it handles alerts
 * and the activity indicator. Alerts wait in line: showAlert adds one, openAlert gives the one in
 * front, and answerAlert closes it and leaves the button number to a callback that runs when the
 * MainThreadQueue is drained. Presenters are attached from outside and told of each change, but
 * the Device also works without them.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "TempDir.h"
#include "engine/platform/Device.h"
#include "engine/core/Diagnostics.h"

using eng::Device;

TEST(Device, LocaleMapping) {
    // Only the leading language part counts, in either case, and zh becomes cn whatever the
    // region. Text without a two-letter language in front, such as "C", "12" or an empty string,
    // gives en.
    const std::pair<const char*, const char*> table[] = {
        {"zh_CN.UTF-8", "cn"}, {"zh_TW", "cn"}, {"zh-Hans-CN", "cn"}, {"zh", "cn"}, {"ZH_cn", "cn"},
        {"cn", "cn"},          {"en_US.UTF-8", "en"}, {"en", "en"}, {"fr_FR@euro", "fr"}, {"ja_JP", "ja"},
        {"pt-BR", "pt"},       {"C", "en"}, {"POSIX", "en"}, {"C.UTF-8", "en"}, {"", "en"}, {"12", "en"},
        {"eng", "en"},
    };
    for (auto [locale, code] : table) EXPECT_EQ(Device::languageFromLocale(locale), code) << locale;
}

TEST(Device, LanguageSettingWinsOverTheLocale) {
    eng::MainThreadQueue queue;
    EXPECT_EQ(Device(queue, {"ios", "cn", ""}).getLanguage(), "cn");
    // The setting goes through the same kind of mapping as a locale, so a full locale name works
    // here too.
    EXPECT_EQ(Device(queue, {"ios", "zh_CN", ""}).getLanguage(), "cn");
    EXPECT_EQ(Device(queue, {"mac", "fr", ""}).getLanguage(), "fr");
    EXPECT_EQ(Device(queue, {"mac", "fr", ""}).getPlatform(), "mac");
}

TEST(Device, IdentifierSurvivesARestart) {
    TempDir data;
    eng::MainThreadQueue queue;
    std::string first = Device(queue, {"android", "en", data.path()}).getDeviceId();
    EXPECT_EQ(first.size(), 40u);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
    // Each Device here is a temporary, so a second one can know the identifier only from the data
    // folder.
    EXPECT_EQ(Device(queue, {"android", "en", data.path()}).getDeviceId(), first);

    TempDir other;
    EXPECT_NE(Device(queue, {"android", "en", other.path()}).getDeviceId(), first);

    data.write("device_id.txt", "tampered; rm -rf /");
    eng::Diagnostics::setSink([](std::string_view) {});
    std::string remade = Device(queue, {"android", "en", data.path()}).getDeviceId();
    eng::Diagnostics::setSink(nullptr);
    // Stored text that does not have the form of an identifier is replaced, and the new one is
    // saved, as the next Device gives it again.
    EXPECT_EQ(remade.size(), 40u);
    EXPECT_EQ(Device(queue, {"android", "en", data.path()}).getDeviceId(), remade);
}

namespace {

// One object plays both presenter roles, so alert and indicator events land in a single list and
// their order can be compared.
struct RecordingPresenter : eng::AlertPresenter, eng::ActivityIndicatorPresenter {
    std::vector<std::string> events;
    void presentAlert(const eng::NativeAlert& a) override { events.push_back("show " + a.title); }
    void dismissAlert(uint64_t id) override { events.push_back("hide " + std::to_string(id)); }
    void showActivityIndicator() override { events.push_back("spin"); }
    void hideActivityIndicator() override { events.push_back("stop"); }
};

}  // namespace

TEST(Device, AlertsQueueAndAnswerLaterOnTheMainThread) {
    eng::MainThreadQueue queue;
    Device device(queue, {});
    std::vector<std::string> answers;
    device.showAlert("first", "m1", {"OK"}, [&](int b) { answers.push_back("first " + std::to_string(b)); });
    device.showAlert("second", "m2", {"稍后", "挑战"}, [&](int b) { answers.push_back("second " + std::to_string(b)); });
    ASSERT_NE(device.openAlert(), nullptr);
    EXPECT_EQ(device.openAlert()->title, "first");

    // Buttons are counted from 1. A number out of range throws and leaves the alert open, so the
    // next call can still answer it.
    EXPECT_THROW(device.answerAlert(2), std::invalid_argument);  // it has one button
    device.answerAlert(1);
    EXPECT_TRUE(answers.empty());  // not inside the call
    // The next alert opens as soon as the first is answered, before the queue has run the first
    // one's callback.
    EXPECT_EQ(device.openAlert()->title, "second");
    device.answerAlert(0);  // dismissed
    EXPECT_EQ(device.openAlert(), nullptr);
    EXPECT_THROW(device.answerAlert(1), std::invalid_argument);
    queue.drain();
    EXPECT_EQ(answers, (std::vector<std::string>{"first 1", "second 0"}));

    // An alert needs at least one button, and four are too many.
    EXPECT_THROW(device.showAlert("t", "m", {}, nullptr), std::invalid_argument);
    EXPECT_THROW(device.showAlert("t", "m", {"a", "b", "c", "d"}, nullptr), std::invalid_argument);
}

TEST(Device, PresentersSeeAlertsAndTheIndicatorAndMayGoAway) {
    eng::MainThreadQueue queue;
    Device device(queue, {});
    device.showAlert("waiting", "m", {"OK"}, nullptr);
    device.showActivityIndicator();
    auto presenter = std::make_shared<RecordingPresenter>();
    // The alert and the indicator were shown before there was a presenter, so attaching one has to
    // pass on the present state.
    device.setAlertPresenter(presenter);
    device.setActivityIndicatorPresenter(presenter);
    device.answerAlert(1);
    device.hideActivityIndicator();
    // The indicator is already hidden, so this adds no second "stop".
    device.hideActivityIndicator();
    EXPECT_EQ(presenter->events, (std::vector<std::string>{"show waiting", "spin", "hide 1", "stop"}));

    presenter.reset();  // the UI went away: the state goes on without it
    device.showActivityIndicator();
    EXPECT_TRUE(device.isActivityIndicatorShown());
    device.showAlert("later", "m", {"OK"}, nullptr);
    // This alert has a null callback as well as no presenter, so answering it has to work with
    // neither.
    device.answerAlert(1);
}
