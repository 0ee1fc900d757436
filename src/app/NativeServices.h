#pragma once
// The platform services behind the native wrappers of the application object: the device (its
// platform name, identifier, alerts and activity indicator), the two static-call bridges into the
// app's native part, the HTTP client and the user defaults. They outlive the application.
namespace eng {
class AndroidBridge;
class Device;
class HttpClient;
class IosBridge;
class UserDefaults;
}  // namespace eng

struct NativeServices {
    eng::Device& device;
    eng::AndroidBridge& android;
    eng::IosBridge& ios;
    eng::HttpClient& http;
    eng::UserDefaults& userDefaults;
};
