// What the programs need of the game: the start-up entry and a few queries for the driver.
#pragma once

#include <string>

namespace eng {
class Application;
}

namespace game {

// The platform's start-up entry: logs its name and creates the application object when none is
// held.
void startupEntry();
eng::Application* application();
// Process exit: deletes the application object.
void destroyApplication();

// Advertising calls go to the recording SDK side (their calls appear in the trace).
void useRecordingSdk();
// What the recording side answers to "bannerHeight".
void setBannerAnswer(const std::string& text);

// Every game-wide value by its name, as one JSON object (arrays as arrays).
std::string globalsJson();

}  // namespace game
