#include "library/extensions/Strings.h"

namespace Vornkit::Assembly::Miscellaneous::ExtensionMethods {

std::string Strings::SubstringAfterLastIndexOf(std::string_view s, std::string_view character) {
    if (character.empty()) return {};
    const std::size_t position = s.rfind(character);
    // Absent: the whole text, whatever the separator's length (never a start past the text).
    if (position == std::string_view::npos) return std::string(s);
    return std::string(s.substr(position + character.size()));
}

} // namespace Vornkit::Assembly::Miscellaneous::ExtensionMethods
