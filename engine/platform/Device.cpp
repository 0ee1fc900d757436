/*
 * Settles the platform, language and identifier at construction, then keeps the queue of alerts
 * and the state of the activity indicator. The front of alerts_ is the open alert: showAlert()
 * presents it when nothing else is waiting, and answerAlert() removes it and presents the next.
 * Presenters are held weakly and may come and go, so the state lives here and is shown again when
 * a new presenter is set.
 */
#include "engine/platform/Device.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>

#include "engine/platform/AtomicFile.h"
#include "engine/core/Diagnostics.h"

namespace eng {
namespace {

constexpr const char* kDeviceIdFile = "device_id.txt";
constexpr size_t kDeviceIdLength = 40;

// Accepts just the form newDeviceId() writes, so a kept identifier with upper-case digits counts
// as invalid and is replaced.
bool isDeviceId(std::string_view s) {
    if (s.size() != kDeviceIdLength) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string newDeviceId() {
    static const char hex[] = "0123456789abcdef";
    std::random_device entropy;
    std::string id;
    while (id.size() < kDeviceIdLength) {
        // One 32-bit draw gives eight hex digits, lowest four bits first, so 40 digits take five
        // draws.
        uint32_t r = entropy();
        for (int i = 0; i < 8 && id.size() < kDeviceIdLength; ++i, r >>= 4) id += hex[r & 15];
    }
    return id;
}

}  // namespace

Device::Device(MainThreadQueue& queue, Options options) : queue_(queue), platform_(std::move(options.platform)) {
    language_ = languageFromLocale(options.language.empty() ? systemLocale() : options.language);
    deviceId_ = loadOrMakeDeviceId(options.dataFolder);
}

std::string Device::languageFromLocale(std::string_view locale) {
    // With no separator, end is npos and substr() keeps the whole text.
    size_t end = locale.find_first_of("_-.@");
    std::string code(locale.substr(0, end));
    for (char& c : code) {
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c < 'a' || c > 'z') return "en";
    }
    if (code == "zh" || code == "cn") return "cn";
    // Also catches an empty code, which passes the loop above without a single check.
    if (code.size() != 2) return "en";  // "C", "POSIX" and anything unrecognised
    return code;
}

std::string Device::systemLocale() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        // The first variable that is not empty decides. If it names the C locale, the later ones
        // are not looked at.
        if (v && *v) {
            std::string s = v;
            if (s != "C" && s != "POSIX" && s.rfind("C.", 0) != 0) return s;
            break;  // the C locale says nothing about the language; ask SDL
        }
    }
    std::string out;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // The list is in order of preference, so the first entry is the one wanted.
        if (locales[0].language) out = locales[0].language;
        SDL_free(locales);
    }
    return out;
}

std::string Device::loadOrMakeDeviceId(const std::string& folder) {
    if (folder.empty()) return newDeviceId();
    std::string path = folder + (folder.back() == '/' ? "" : "/") + kDeviceIdFile;
    std::string error;
    std::error_code ec;
    if (auto kept = AtomicFile::read(path, &error)) {
        std::string id = *kept;
        while (!id.empty() && (id.back() == '\n' || id.back() == '\r')) id.pop_back();
        if (isDeviceId(id)) return id;
        Diagnostics::print("device: " + path + " does not hold a device identifier; making a new one");
    } else if (std::filesystem::exists(std::filesystem::symlink_status(path, ec))) {
        // Reported only when something is there but could not be read; an absent file is the
        // normal first run. symlink_status does not follow links, so a dangling link counts as
        // present.
        Diagnostics::print("device: " + error + "; making a new identifier");
    }
    std::string id = newDeviceId();
    // A failed write is not fatal: the identifier serves this run, and the next start tries again
    // with a new one.
    if (!AtomicFile::write(path, id + "\n", &error)) Diagnostics::print("device: " + error);
    return id;
}

// ---- alerts ----

void Device::showAlert(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                       AlertCallback callback) {
    if (buttons.empty() || buttons.size() > 3) throw std::invalid_argument("an alert has 1 to 3 buttons");
    PendingAlert pending{{nextAlertId_++, title, message, buttons}, std::move(callback)};
    alerts_.push_back(std::move(pending));
    // A size of 1 means no earlier alert is open. Otherwise this one waits until answerAlert()
    // reaches it.
    if (alerts_.size() == 1) presentOpenAlert();
}

const NativeAlert* Device::openAlert() const { return alerts_.empty() ? nullptr : &alerts_.front().alert; }

void Device::answerAlert(int n) {
    if (alerts_.empty()) throw std::invalid_argument("no alert is open");
    const NativeAlert& open = alerts_.front().alert;
    if (n < 0 || n > int(open.buttons.size()))
        throw std::invalid_argument("the open alert has " + std::to_string(open.buttons.size()) + " button(s)");
    // The alert leaves the queue before the presenter hears of it, so openAlert() already gives
    // the next one inside dismissAlert(). The reference `open` is not valid after the pop.
    PendingAlert answered = std::move(alerts_.front());
    alerts_.pop_front();
    if (auto presenter = alertPresenter_.lock()) presenter->dismissAlert(answered.alert.id);
    if (answered.callback) queue_.post([callback = std::move(answered.callback), n] { callback(n); });
    presentOpenAlert();
}

void Device::setAlertPresenter(std::weak_ptr<AlertPresenter> presenter) {
    alertPresenter_ = std::move(presenter);
    // An alert opened earlier, with no presenter or with a previous one, is shown by the new one.
    presentOpenAlert();
}

void Device::presentOpenAlert() {
    if (alerts_.empty()) return;
    if (auto presenter = alertPresenter_.lock()) presenter->presentAlert(alerts_.front().alert);
}

// ---- activity indicator ----

void Device::showActivityIndicator() {
    // Calls are not counted: one hide ends any number of shows.
    if (indicatorShown_) return;
    indicatorShown_ = true;
    if (auto presenter = indicatorPresenter_.lock()) presenter->showActivityIndicator();
}

void Device::hideActivityIndicator() {
    if (!indicatorShown_) return;
    indicatorShown_ = false;
    if (auto presenter = indicatorPresenter_.lock()) presenter->hideActivityIndicator();
}

void Device::setActivityIndicatorPresenter(std::weak_ptr<ActivityIndicatorPresenter> presenter) {
    indicatorPresenter_ = std::move(presenter);
    if (indicatorShown_)
        if (auto p = indicatorPresenter_.lock()) p->showActivityIndicator();
}

}  // namespace eng
