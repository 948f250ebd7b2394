// Values of the program's options, shared by the headless and the window programs, and the one
// parser both read their arguments with.
#pragma once

#include <charconv>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// A bad option or option value.
class OptionError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The whole of s is a number of type T.
template <class T>
bool parseWhole(std::string_view s, T& v) {
    const auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    return res.ec == std::errc() && res.ptr == s.data() + s.size();
}

// "WxH" in whole pixels, both above 0.
inline bool parseSize(std::string_view s, int& w, int& h) {
    const size_t x = s.find('x');
    return x != std::string_view::npos && parseWhole(s.substr(0, x), w) &&
           parseWhole(s.substr(x + 1), h) && w > 0 && h > 0;
}

// An option that takes a value: its name, and what takes the value; that returns why it does
// not take it, or null.
struct Option {
    std::string_view name;
    std::function<const char*(const std::string& value)> take;
};

// Reads "NAME VALUE" pairs; the word that chose the program's mode, when given, is passed over.
// Throws OptionError.
void parseOptions(const std::vector<std::string>& args, const std::vector<Option>& options,
                  std::string_view mode = {});

const char* takeSeed(const std::string& value, uint64_t& seed);
const char* takeSize(const std::string& value, int& w, int& h);
const char* takeFolder(const std::string& value, std::string& folder);

// The options both programs take, into the fields of o with their names.
template <class O>
std::vector<Option> sharedOptions(O& o) {
    return {
        {"--script", [&o](const std::string& v) { return (o.script = v, nullptr); }},
        {"--trace", [&o](const std::string& v) { return (o.trace = v, nullptr); }},
        {"--seed", [&o](const std::string& v) { return takeSeed(v, o.seed); }},
        {"--banner", [&o](const std::string& v) { return (o.banner = v, nullptr); }},
        {"--assets", [&o](const std::string& v) { return takeFolder(v, o.assets); }},
    };
}

}  // namespace app
