/*
 * Maps a browser key code to a Key by trying fixed names first, then the letter, digit and
 * function key patterns. The patterns add an offset to the first key of a run, so Key must keep A
 * to Z, Digit0 to Digit9 and F1 to F12 each consecutive and in order.
 */
#include "platform/backends/web/WebKeys.h"

#include <array>
#include <utility>

namespace Platform::WebKeys {

std::optional<Key> FromCode(std::string_view code) {
    static constexpr std::array<std::pair<std::string_view, Key>, 9> kNamed{{
        {"Escape", Key::Escape},
        {"Space", Key::Space},
        {"Enter", Key::Enter},
        {"Backspace", Key::Backspace},
        {"Tab", Key::Tab},
        {"ArrowLeft", Key::Left},
        {"ArrowRight", Key::Right},
        {"ArrowUp", Key::Up},
        {"ArrowDown", Key::Down},
    }};
    for (const auto& [name, key] : kNamed) {
        if (code == name) return key;
    }
    const auto offset = [](Key first, int index) { return static_cast<Key>(static_cast<int>(first) + index); };
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
        return offset(Key::A, code[3] - 'A');
    if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9')
        return offset(Key::Digit0, code[5] - '0');
    // "F12" reads as 12 and becomes F1 plus 11, while "F0" and "F13" are out of range and end as
    // nullopt.
    if ((code.size() == 2 || code.size() == 3) && code[0] == 'F') {
        int number = 0;
        for (const char c : code.substr(1)) {
            if (c < '0' || c > '9') return std::nullopt;
            number = number * 10 + (c - '0');
        }
        if (number >= 1 && number <= 12) return offset(Key::F1, number - 1);
    }
    return std::nullopt;
}

} // namespace Platform::WebKeys
