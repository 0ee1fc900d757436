#pragma once
// The two cipher keys must be present and of their form before anything is read or saved: a run
// under the wrong keys would find the saved record unreadable, set it aside and start afresh.
//
// gameStateEncryption: six lower-case letters; gameStateEncryptionXxtea: four decimal digits.
namespace eng {
class Settings;
}  // namespace eng

class CipherKeyCheck {
public:
    // Throws SettingsError naming the settings file and the key, never its value.
    static void require(const eng::Settings& settings);
};
