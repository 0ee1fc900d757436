#include "app/DisplaySetup.h"

#include "Config.h"
#include "engine/platform/Settings.h"

eng::DirectorConfig DisplaySetup::directorConfig(eng::ScreenSize screen, bool headless) {
    eng::DirectorConfig config;
    config.headless = headless;
    config.frameWidth = screen.width;
    config.frameHeight = screen.height;
    return config;
}

float DisplaySetup::apply(eng::Director& director) {
    eng::Size frame = director.getFrameSize();
    // The callback answers the scale only for the tablet screens; fixed-width fitting derives the
    // same scale from the design width it set, so the answer itself needs no further use.
    CONFIG_SCREEN_AUTOSCALE_CALLBACK(static_cast<int>(frame.width), static_cast<int>(frame.height), "desktop");
    director.setDesignResolutionSize(CONFIG_SCREEN_WIDTH, CONFIG_SCREEN_HEIGHT);
    return frame.width / CONFIG_SCREEN_WIDTH;
}
