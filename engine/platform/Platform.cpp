/*
 * Brings up the services of a run one after another and takes them down again. The constructor
 * settles the data folder, locks it, sets the clock, then creates the services, several of which
 * share the main-thread queue, the call log or the folder. Its last step publishes the object
 * through a file-level pointer, which current() and get() read and the destructor clears.
 */
#include "engine/platform/Platform.h"

#include <stdexcept>

#include "engine/core/Diagnostics.h"

namespace eng {
namespace {

Platform* running = nullptr;

}  // namespace

Platform::Platform(const Settings& settings) : settings_(settings) {
    if (running) throw std::logic_error("only one Platform may run at a time");

    std::string dataDir = settings_.dataDir().empty() ? FileUtils::defaultWritablePath() : settings_.dataDir();
    if (!files_.setWritablePath(dataDir)) {
        std::string origin = settings_.dataDirOrigin();
        throw SettingsError((origin.empty() ? std::string() : origin + " ") + dataDir +
                            ": cannot create the data folder there");
    }
    // Read back from files_ rather than taken from dataDir. The file name below is appended as it
    // stands, so this path has to end in a separator.
    const std::string& data = files_.writablePath();
    // A second copy on the same folder would overwrite the first one's saves: it stops here.
    lock_ = std::make_unique<DataFolderLock>(data);
    if (lock_->state() == DataFolderLock::State::InUse) throw SettingsError(lock_->error());
    if (lock_->state() == DataFolderLock::State::Unavailable)
        Diagnostics::print(lock_->error() + "; the game runs without the lock");

    // A clock given in the settings wins, even in a windowed run. A headless run without one is
    // not told to follow the system time.
    if (settings_.clock()) clock_.setIso(*settings_.clock());
    else if (!settings_.headless()) clock_.setFollowSystem(true);

    userDefaults_ = std::make_unique<UserDefaults>(data + "UserDefault.json");
    savedState_ = std::make_unique<SavedStateStore>(data);
    device_ = std::make_unique<Device>(queue_, Device::Options{settings_.platform(), settings_.language(), data});
    audio_ = std::make_unique<Audio>(files_, settings_.headless());
    http_ = std::make_unique<HttpClient>(
        queue_, HttpClient::Options{settings_.httpTimeoutSeconds(), settings_.httpMaxReplyBytes()});
    android_ = std::make_unique<AndroidBridge>(queue_, callLog_);
    ios_ = std::make_unique<IosBridge>(queue_, callLog_);
    globals_ = std::make_unique<GlobalFunctions>(queue_);
    standin_ = std::make_unique<StandinAnswers>(settings_.standin(), settings_.sourcePath());
    // Set last: if a step above throws, the pointer stays null and another Platform can still be
    // constructed.
    running = this;
}

Platform::~Platform() {
    if (running == this) running = nullptr;
    // The bridges' handlers may hold answers for the game; they go before the services they use.
    android_.reset();
    ios_.reset();
    http_.reset();  // joins the worker
}

Platform* Platform::current() { return running; }

Platform& Platform::get() {
    if (!running) throw std::logic_error("no Platform is running");
    return *running;
}

}  // namespace eng
