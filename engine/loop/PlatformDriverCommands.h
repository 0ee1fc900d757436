#pragma once
// The headless driver's commands that the platform answers:
//   clock ISO          set the wall clock (local "2026-12-26T10:00:00")
//   alert N            answer the open native alert with button N (1-based); 0 dismisses it
//   native NAME JSON   the native part calls the game's global function NAME with one argument; "native help" lists the names
//   standin KEY JSON   change one answer of the desktop stand-in; "standin help" lists them all
//   calls              the calls made into the native part since the last "calls" (JSON)
//   sounds             the audio operations since the last "sounds" (JSON; the latest 10,000)
// Registering them also starts the call and sound logs.
#include "engine/loop/DriverCommands.h"
#include "engine/platform/Platform.h"

namespace eng {

void registerPlatformDriverCommands(DriverCommands& commands, Platform& platform = Platform::get());

}  // namespace eng
