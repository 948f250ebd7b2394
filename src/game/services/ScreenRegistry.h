// Every screen class that has a factory, by its class name: the driver opens screens through it.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "engine/node.h"

struct ScreenEntry {
    const char* name;
    std::unique_ptr<eng::Scene> (*factory)();
};

// Roughly in the order the day meets them.
std::span<const ScreenEntry> screenEntries();
// Null for a name that is not there.
const ScreenEntry* findScreen(std::string_view name);
