#include "game/game.h"

#include <cstdio>
#include <iterator>
#include <memory>

#include "engine/log.h"
#include "game/services/GameState.h"
#include "game/services/Velmora.h"
#include "game/shell/GameApplication.h"

namespace game {
namespace {

std::unique_ptr<GameApplication>& holder() {
    static std::unique_ptr<GameApplication> app;
    return app;
}

std::string number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

}  // namespace

void startupEntry() {
    eng::log(eng::LogPriority::Debug, "main", __func__);
    // Exactly one application object per process.
    if (!holder()) holder() = std::make_unique<GameApplication>();
}

eng::Application* application() {
    return holder().get();
}

void destroyApplication() {
    holder().reset();
}

void useRecordingSdk() {
    Velmora::setSdk(std::make_unique<VelmoraRecordingSdk>());
}

void setBannerAnswer(const std::string& text) {
    if (auto* recording = dynamic_cast<VelmoraRecordingSdk*>(Velmora::sdk())) {
        recording->setBannerAnswer(text);
    }
}

std::string globalsJson() {
    std::string out = "{";
    auto field = [&out](const char* name, const std::string& json) {
        if (out.size() > 1) out += ',';
        out += '"';
        out += name;
        out += "\":";
        out += json;
    };
    auto integer = [&field](const char* name, int v) { field(name, std::to_string(v)); };
    integer("whichlevelSelect", whichlevelSelect);
    integer("charcterSelction", charcterSelction);
    integer("CoupleVar", CoupleVar);
    integer("Which_Room", Which_Room);
    integer("Which_bed", Which_bed);
    integer("poprandom", poprandom);
    std::string flags = "[";
    for (size_t i = 0; i < std::size(FoodViewCmplt); ++i) {
        if (i) flags += ',';
        flags += std::to_string(FoodViewCmplt[i]);
    }
    flags += ']';
    field("FoodViewCmplt", flags);
    integer("LEVELNO", LEVELNO);
    integer("open_check", open_check);
    integer("app_cnt", app_cnt);
    std::string size = "[";
    size += number(ResolutionSize.width);
    size += ',';
    size += number(ResolutionSize.height);
    size += ']';
    field("ResolutionSize", size);
    field("Device_Resosultion_Height", number(Device_Resosultion_Height));
    field("velmoraRewardListener", velmoraRewardListener ? "true" : "false");
    out += '}';
    return out;
}

}  // namespace game
