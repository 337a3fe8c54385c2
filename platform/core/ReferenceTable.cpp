/*
 * Queues assignments under the paths of their target objects, then runs them in the order they
 * were deferred, stopping at the first that fails.
 */
#include "platform/core/ReferenceTable.h"

#include "platform/core/DataFileError.h"

namespace Platform {

void ReferenceTable::Defer(std::string objectPath, std::string jsonPath, Assign assign) {
    pending_.push_back({std::move(objectPath), std::move(jsonPath), std::move(assign)});
}

void ReferenceTable::ResolveAll(const std::function<SceneObject*(const std::string&)>& find, const std::string& file) {
    for (auto& pending : pending_) {
        SceneObject* target = find(pending.objectPath);
        if (target == nullptr)
            throw DataFileError(file, pending.jsonPath,
                                "refers to '" + pending.objectPath + "', which is not in the file");
        try {
            pending.assign(*target);
        } catch (const DataFileError&) {
            // Already names its own place in the data, so it passes through unwrapped.
            throw;
        } catch (const std::exception& e) {
            throw DataFileError(file, pending.jsonPath, e.what());
        }
    }
    // Reached only when every assignment has succeeded.
    pending_.clear();
}

} // namespace Platform
