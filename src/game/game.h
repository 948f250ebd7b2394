// What the programs need of the game: the start-up entry and a few queries for the driver.
#pragma once

#include <string>
#include <string_view>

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

struct SetResult {
    bool ok = false;
    std::string reason;  // why not
    std::string value;   // the value read back, as JSON
};
// Sets a game-wide value by the name globalsJson shows it under ("FoodViewCmplt[3]" for an
// element of an array) from its decimal text; out-of-range values are refused.
SetResult setGlobal(std::string_view name, std::string_view value);

}  // namespace game
