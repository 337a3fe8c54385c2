#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Platform {

class SceneObject;

// References between objects of one file, collected while the file is read and resolved once all
// of its objects exist.
class ReferenceTable {
public:
    using Assign = std::function<void(SceneObject& target)>;

    // Records that the value at jsonPath refers to the object at objectPath ("Level/Table").
    void Defer(std::string objectPath, std::string jsonPath, Assign assign);

    // Resolves every reference through `find`; throws DataFileError naming `file` and the JSON path
    // of a reference whose object is missing or whose assignment fails.
    void ResolveAll(const std::function<SceneObject*(const std::string&)>& find, const std::string& file);

    bool Empty() const { return pending_.empty(); }

private:
    struct Pending {
        std::string objectPath;
        std::string jsonPath;
        Assign assign;
    };
    std::vector<Pending> pending_;
};

} // namespace Platform
