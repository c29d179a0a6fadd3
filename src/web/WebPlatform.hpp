#pragma once

// What the browser build's C++ library lacks of C++20, filled in before any source is read
// (the web build passes this header with -include). The desktop build never sees it.

#ifdef __EMSCRIPTEN__

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>

#include <version>

#if !defined(__cpp_lib_bit_cast)
#include <bit>
namespace std {
template <class To, class From>
    requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif

#include <charconv>
namespace std {
namespace gb_web_detail {
template <class T, T (*Parse)(const char*, char**)>
from_chars_result FloatFromChars(const char* first, const char* last, T& value) {
    // strtod needs a terminated string and accepts forms from_chars does not (leading blanks,
    // "0x", a leading '+'), so those are refused first.
    if (first == last || *first == ' ' || *first == '\t' || *first == '+') return {first, errc::invalid_argument};
    std::string text(first, last);
    if (text.find_first_of("xX") != std::string::npos) return {first, errc::invalid_argument};
    char* end = nullptr;
    errno = 0;
    const T parsed = Parse(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, errc::result_out_of_range};
    value = parsed;
    return {stop, errc{}};
}
}  // namespace gb_web_detail
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return gb_web_detail::FloatFromChars<double, std::strtod>(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return gb_web_detail::FloatFromChars<float, std::strtof>(first, last, value);
}
}  // namespace std

#endif
