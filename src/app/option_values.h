// Values of the program's options, shared by the headless and the window programs.
#pragma once

#include <charconv>
#include <string_view>

namespace app {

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

}  // namespace app
