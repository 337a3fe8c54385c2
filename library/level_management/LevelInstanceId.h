#pragma once

#include <string>
#include <string_view>

namespace Vornkit::Assembly::LevelManagement {

// The instance id a level load gives its level: the level's name, a blank, and the game time of
// the load in seconds ("Level05 12.5").
class LevelInstanceId {
public:
    static std::string Make(std::string_view levelName, double gameTimeSeconds);

    // A number the way the game's ids have always written it: the shortest text that reads back as
    // the same double ("12.5", "3", "0.1"), in fixed notation unless its decimal exponent is at
    // least 15 or below -4, then as "1E+15" or "1.5E-05"; "NaN", "Infinity", "-Infinity"; "-0".
    static std::string FormatNumber(double value);
};

} // namespace Vornkit::Assembly::LevelManagement
