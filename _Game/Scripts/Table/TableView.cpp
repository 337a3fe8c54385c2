/*
 * Answers which value zone lies under a point and picks the decorative bottle to show. Both are
 * prepared at creation, after injection and field reading, because the choice of bottle needs the
 * level progression and the scene references. The bottle order is not stored itself: it is rebuilt
 * from a small seed in the key-value store, so the same seed gives the same order again.
 */
#include "_Game/Scripts/Table/TableView.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <stdexcept>

#include "library/extensions/Collections.h"
#include "library/level_management/AbstractLevelManagementController.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/di/DiContainer.h"
#include "platform/storage/KeyValueStore.h"

namespace Tossmark {

using Vornkit::Assembly::Miscellaneous::ExtensionMethods::Collections;

namespace {

constexpr int kDefaultBottlesSeed = 1;
constexpr int kSeedLimit = 1000; // new seeds are drawn from 0 to 999

} // namespace

void TableView::Inject(Platform::Injector& injector) { injector.Field(levelManagementController_); }

void TableView::ReadFields(Platform::FieldReader& fields) {
    fields("tableStartPosition", tableStartPosition_)("tablePaperPosition", tablePaperPosition_);
    fields("valuesContainer", valuesContainer_)("bottles", bottles_);
}

// Shared by the public frame accessors and the creation steps, so a missing reference is reported
// by its data name wherever it is first needed.
Platform::Transform& TableView::Required(const Platform::Ref<Platform::Transform>& field, const char* name) const {
    if (!field) throw std::runtime_error("TableView '" + Owner().Name() + "' has no " + name);
    return *field;
}

void TableView::OnCreate() {
    CollectValueModels();
    ChooseBottle();
}

void TableView::CollectValueModels() {
    // Emptied first so that collecting again would not keep earlier zones.
    valueModels_.clear();
    Collections::AddComponentsInChildren(valueModels_, Required(valuesContainer_, "valuesContainer"));
}

Platform::Ref<TableValueView> TableView::GetValue(const Platform::Vector3& position) const {
    for (const Platform::Ref<TableValueView>& zone : valueModels_) {
        // The handle is tested before use, so a zone that no longer exists is passed over. A zone
        // without a box collider makes Contains throw, and that exception reaches the caller.
        if (zone && zone->Contains(position)) return zone;
    }
    return nullptr;
}

std::vector<int> TableView::BottleOrder(int seed, int count) {
    // A negative count is raised to 0 before the cast; -1 cast directly would become a huge
    // unsigned size. The list starts as 0, 1, 2 and so on, and is then reordered by the seeded
    // draws.
    std::vector<int> indices(static_cast<std::size_t>(std::max(count, 0)));
    std::iota(indices.begin(), indices.end(), 0);
    // The seed's bits as stored (a negative seed is as good as any other).
    Platform::Random random(static_cast<std::uint32_t>(seed));
    return Collections::GetRandoms(indices, random);
}

void TableView::ChooseBottle() {
    Platform::SceneObject& bottles = Required(bottles_, "bottles").Owner();
    const int count = bottles.ChildCount();
    // Checked before the order is built, since zero children would give an empty order with no
    // index to pick.
    if (count == 0) throw std::runtime_error("TableView '" + Owner().Name() + "': its bottles object has no children");

    auto& store = Platform::KeyValueStore::Of(GetEngine());
    const std::vector<int> order = BottleOrder(store.GetInt(BottlesSeedKey, kDefaultBottlesSeed), count);
    // The progression counts from 1; a stored 0 or less would divide by zero below.
    const int progression = std::max(levelManagementController_->LevelProgression(), 1);
    const int shown = Collections::GetLooped(order, progression);
    // Sets both states, on and off, so the result does not depend on which bottles were active in
    // the scene: with 4 children and shown 2, only child 2 ends up active.
    for (int i = 0; i < count; ++i) bottles.Child(i).SetActive(i == shown);

    if (count % progression == 0) store.SetInt(BottlesSeedKey, GetEngine().GetRandom().Next(0, kSeedLimit));
}

} // namespace Tossmark
