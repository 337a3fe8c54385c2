#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <ranges>
#include <utility>
#include <vector>

#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace Platform {
class Engine;
}

namespace Vornkit::Assembly::Miscellaneous::ExtensionMethods {

// Helpers over lists: clamped and looped indexing, random picks and shuffles, search, and
// collecting components below a transform. A list is any random-access range (std::vector,
// std::array, std::span...); elements are returned by reference into it.
//
// Random draws come from the engine's global generator when an Engine is passed, or from the
// generator the caller passes.
//
// The indexing and picking operations need a non-empty list: on an empty one they throw
// std::out_of_range naming the operation (a list may come from outside data, such as the asset
// names of a bundle).
class Collections {
public:
    // The element at `index` clamped into [0, count - 1]: a negative index gives the first element,
    // an index at or past the end the last.
    template <std::ranges::random_access_range List>
    static decltype(auto) GetClamped(List& l, int index) {
        const int count = CountOf(l, "GetClamped");
        return l[static_cast<std::size_t>(std::clamp(index, 0, count - 1))];
    }

    // Any negative index gives the last element (-1 and -5 alike, not a modulo); an index at or past
    // the end wraps modulo the count; others index directly.
    template <std::ranges::random_access_range List>
    static decltype(auto) GetLooped(List& l, int index) {
        const int count = CountOf(l, "GetLooped");
        const int position = index < 0 ? count - 1 : index % count;
        return l[static_cast<std::size_t>(position)];
    }

    // The element at a uniformly random index, drawn from the engine's global generator.
    template <std::ranges::random_access_range List>
    static decltype(auto) GetRandom(List& l, Platform::Engine& engine) {
        const int count = CountOf(l, "GetRandom");
        return l[static_cast<std::size_t>(EngineRandom(engine).Next(0, count))];
    }

    // The element at the first index in [0, count) of a new generator seeded with `seed`: the same
    // seed and count always pick the same element.
    template <std::ranges::random_access_range List>
    static decltype(auto) GetRandom(List& l, int seed) {
        const int count = CountOf(l, "GetRandom");
        Platform::Random generator(SeedOf(seed));
        return l[static_cast<std::size_t>(generator.Next(0, count))];
    }

    // A new list with the elements in random order: each gets a key in [0, 1] from the engine's global
    // generator, in list order, and the list is stably sorted by key. The input is not changed.
    template <std::ranges::random_access_range List>
    static auto GetRandoms(const List& l, Platform::Engine& engine) {
        Platform::Random& random = EngineRandom(engine);
        return SortedByKeys(l, [&random] { return random.Value(); });
    }

    // As above with each key a non-negative integer from `random`: the same generator state always
    // gives the same order.
    template <std::ranges::random_access_range List>
    static auto GetRandoms(const List& l, Platform::Random& random) {
        return SortedByKeys(l, [&random] { return random.Next(); });
    }

    // The position of the first element for which `predicate` is true, -1 when none; stops there.
    template <std::ranges::input_range Sequence, typename Predicate>
    static int IndexOf(const Sequence& sequence, Predicate predicate) {
        int position = 0;
        for (const auto& element : sequence) {
            if (predicate(element)) return position;
            ++position;
        }
        return -1;
    }

    // Appends every component of type T on `transform`'s object and below it, depth first with the
    // object itself first, skipping inactive objects unless includeInactiveChildren.
    template <typename T>
    static void AddComponentsInChildren(std::vector<T*>& l, const Platform::Transform& transform,
                                        bool includeInactiveChildren = false) {
        transform.Owner().GetComponentsInChildren<T>(l, includeInactiveChildren);
    }

    // The same into handles, for lists that are kept across frames.
    template <typename T>
    static void AddComponentsInChildren(std::vector<Platform::Ref<T>>& l, const Platform::Transform& transform,
                                        bool includeInactiveChildren = false) {
        std::vector<T*> found;
        transform.Owner().GetComponentsInChildren<T>(found, includeInactiveChildren);
        l.insert(l.end(), found.begin(), found.end());
    }

private:
    // The list's count; throws std::out_of_range naming `operation` when it is empty.
    template <typename List>
    static int CountOf(const List& l, const char* operation) {
        const auto count = std::ranges::size(l);
        if (count == 0) ThrowEmpty(operation);
        return static_cast<int>(count);
    }

    template <typename List, typename DrawKey>
    static auto SortedByKeys(const List& l, DrawKey drawKey) {
        using Element = std::ranges::range_value_t<List>;
        using Key = decltype(drawKey());
        std::vector<std::pair<Key, std::size_t>> keyed;
        keyed.reserve(std::ranges::size(l));
        for (std::size_t i = 0; i < std::ranges::size(l); ++i) keyed.emplace_back(drawKey(), i);
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<Element> shuffled;
        shuffled.reserve(keyed.size());
        for (const auto& entry : keyed) shuffled.push_back(l[entry.second]);
        return shuffled;
    }

    static std::uint64_t SeedOf(int seed);
    // Out of line so that this header needs no Engine.h.
    static Platform::Random& EngineRandom(Platform::Engine& engine);
    [[noreturn]] static void ThrowEmpty(const char* operation);
};

} // namespace Vornkit::Assembly::Miscellaneous::ExtensionMethods
