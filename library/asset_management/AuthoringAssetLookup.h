#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Vornkit::Assembly::AssetManagement {

// Asset lookups by type for authoring tools, which see the project's whole asset database. The
// running game has no such database: its assets come from bundles (AbstractAssetProvider), so here
// the first lookup yields none and the second an empty list, whatever the type, filter or folders.
// Code shared with the authoring tools may call them; game code asks its providers instead.
class AuthoringAssetLookup {
public:
    // The first asset of type T whose name contains `nameFilter` (any name when empty) inside
    // `folders` (everywhere when empty); null in the running game.
    template <typename T>
    static std::shared_ptr<T> FindFirst(const std::string& nameFilter = {},
                                        const std::vector<std::string>& folders = {}) {
        static_cast<void>(nameFilter);
        static_cast<void>(folders);
        return nullptr;
    }

    // Every asset of type T that matches `filter` inside `folders`, as FindFirst; empty in the
    // running game.
    template <typename T>
    static std::vector<std::shared_ptr<T>> FindAll(const std::string& filter = {},
                                                   const std::vector<std::string>& folders = {}) {
        static_cast<void>(filter);
        static_cast<void>(folders);
        return {};
    }
};

} // namespace Vornkit::Assembly::AssetManagement
