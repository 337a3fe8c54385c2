#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace Platform {

// A data file as read by LastGoodJsonFiles: the document to use and, when that is the last good
// version, why the file as it is now could not be used.
struct JsonFileReading {
    std::shared_ptr<const nlohmann::json> document;
    // Empty, or why the file as it is now cannot be used (the last good version was handed out).
    std::string brokenBecause;
};

} // namespace Platform
