// Small pieces of JSON text for the driver's answers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace app {

// A string literal with quotes and escapes.
std::string jsonString(std::string_view s);
// Shortest text that reads back as the same value; null when it is not finite.
std::string jsonNumber(double v);
std::string jsonNumber(float v);
std::string jsonNumber(int64_t v);
inline std::string jsonNumber(int v) {
    return jsonNumber(static_cast<int64_t>(v));
}
inline std::string jsonBool(bool b) {
    return b ? "true" : "false";
}
// Game seconds of a frame count, three decimals, as the trace writes them.
std::string jsonTime(uint64_t frame);
// {"name":json,...} in the given order.
std::string jsonObject(const std::vector<std::pair<std::string, std::string>>& fields);
// [json,...]
std::string jsonArray(const std::vector<std::string>& items);

}  // namespace app
