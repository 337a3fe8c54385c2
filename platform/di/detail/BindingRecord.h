#pragma once
// One binding of a container: the contracts it serves, how it makes its instance and how long the
// instance lives. Shared by the entries of all its contracts and by its builder.

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/di/detail/Instance.h"

namespace Platform {
class DiContainer;
}

namespace Platform::Detail {

enum class BindingScope { PerRequest, Single };

// Makes an instance in the binding's own container; the result points at the binding's concrete type.
using Creator = std::function<Instance(DiContainer& owner)>;
// Converts a pointer to the binding's concrete type into a pointer to one contract.
using ContractCast = void* (*)(void*);

template <typename From, typename To>
void* CastPointer(void* pointer) {
    return static_cast<To*>(static_cast<From*>(pointer));
}

template <typename From, typename To>
constexpr ContractCast CastOrNull() {
    if constexpr (std::is_convertible_v<From*, To*>) {
        return &CastPointer<From, To>;
    } else {
        return nullptr;
    }
}

struct BindingRecord {
    std::vector<const std::type_info*> contracts;
    std::vector<ContractCast> casts; // one per contract; null until a serving class is named
    std::string id;
    std::string concreteName;
    std::string group; // for new objects: the group object they are placed under
    Creator create;
    Instance cached;
    BindingScope scope = BindingScope::PerRequest;
    bool hasCached = false;
    bool nonLazy = false;
    bool resolving = false;
};

// A contract type with its hash worked out once per resolve, however many containers it walks.
struct ContractKey {
    const std::type_info* type;
    std::size_t hash;

    static ContractKey Of(const std::type_info& type) { return ContractKey{&type, type.hash_code()}; }
    bool operator==(const ContractKey& other) const { return *type == *other.type; }
};

struct ContractKeyHash {
    std::size_t operator()(const ContractKey& key) const { return key.hash; }
};

struct BindingEntry {
    std::shared_ptr<BindingRecord> record;
    std::size_t contract = 0;
};

} // namespace Platform::Detail
