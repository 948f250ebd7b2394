/*
 * Reads option and value pairs and hands each value to the function its option carries. That
 * function returns null when it takes the value, or else the reason, which the parser wraps into
 * the OptionError it throws. Options take effect one by one, so those before a bad one have
 * already been stored.
 */
#include "app/option_values.h"

#include <filesystem>
#include <system_error>

#include "app/script.h"

namespace app {

void parseOptions(const std::vector<std::string>& args, const std::vector<Option>& options,
                  std::string_view mode) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& opt = args[i];
        if (!mode.empty() && opt == mode) continue;
        const Option* option = nullptr;
        for (const Option& o : options) {
            if (o.name == opt) option = &o;
        }
        if (!option) throw OptionError("unknown option " + quotedWord(opt));
        if (i + 1 >= args.size()) throw OptionError(opt + " needs a value");
        // The next word is the value whatever it looks like: "--seed --trace" is a bad seed, not a
        // missing one.
        const std::string& value = args[++i];
        if (const char* why = option->take(value)) {
            throw OptionError("bad value for " + opt + ": " + quotedWord(value) + " (" + why + ")");
        }
    }
}

const char* takeSeed(const std::string& value, uint64_t& seed) {
    // An unsigned target makes from_chars refuse a minus sign, and a number too large for 64 bits
    // fails as well.
    return parseWhole(value, seed) ? nullptr : "a whole number from 0 up";
}

const char* takeSize(const std::string& value, int& w, int& h) {
    // Parsed into locals, because "640x0" fails only after both numbers are read, and w and h must
    // keep their old values then.
    int width = 0, height = 0;
    if (!parseSize(value, width, height)) return "WxH in whole pixels, both above 0";
    w = width;
    h = height;
    return nullptr;
}

const char* takeFolder(const std::string& value, std::string& folder) {
    std::error_code ec;
    // With an error code a path that cannot be examined counts as no folder instead of throwing.
    if (!std::filesystem::is_directory(value, ec)) return "not a folder";
    folder = value;
    return nullptr;
}

}  // namespace app
