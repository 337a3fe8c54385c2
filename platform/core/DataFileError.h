#pragma once

#include <stdexcept>
#include <string>

namespace Platform {

// A scene, template or settings file that cannot be used: the message names the file and the JSON
// path of the offending value ("_Game/Scenes/Level01.json at $.objects[2].components[0].fields.speed:
// expected a number").
class DataFileError : public std::runtime_error {
public:
    DataFileError(const std::string& file, const std::string& jsonPath, const std::string& problem)
        : std::runtime_error(file + (jsonPath.empty() ? "" : " at " + jsonPath) + ": " + problem),
          file_(file),
          jsonPath_(jsonPath) {}

    const std::string& File() const { return file_; }
    const std::string& JsonPath() const { return jsonPath_; }

private:
    std::string file_;
    std::string jsonPath_;
};

} // namespace Platform
