#pragma once

#include <vector>

#include "_Game/Scripts/Table/TableValueView.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/di/Injectable.h"
#include "platform/math/Vector.h"

namespace Platform {
class FieldReader;
class Transform;
} // namespace Platform
namespace Vornkit::Assembly::LevelManagement {
class AbstractLevelManagementController;
}

namespace Tossmark {

// The level's table: its value zones, the two frames that a roll's flight and trail use, and a row
// of decorative bottles of which one is shown, chosen by the stored "bottlesSeed" and the level
// progression. No per-frame work.
//
// Scene data (references to objects of the level): "tableStartPosition" (the start line: a flight
// ends when it crosses its z and descends to its height), "tablePaperPosition" (the paper's frame;
// trails lie on its local plane y = 0), "valuesContainer" (parent of the zones), "bottles" (parent
// of the bottles, each child one alternative). Injected: the level management controller.
//
// When it is created it collects the active zones below valuesContainer in hierarchy order and
// shows one bottle; a reference left out, or a bottles object without children, throws
// std::runtime_error naming the table.
class TableView : public Platform::Component, public Platform::Injectable {
public:
    static constexpr const char* BottlesSeedKey = "bottlesSeed";

    Platform::Transform& TableStartPosition() const { return Required(tableStartPosition_, "tableStartPosition"); }
    Platform::Transform& TablePaperPosition() const { return Required(tablePaperPosition_, "tablePaperPosition"); }

    // The zones, in hierarchy order (the container first, then its children depth first).
    const std::vector<Platform::Ref<TableValueView>>& ValueModels() const { return valueModels_; }

    // The first zone whose box contains the world `position` (so where zones overlap, the one
    // earlier in the hierarchy), or a null handle when none does.
    Platform::Ref<TableValueView> GetValue(const Platform::Vector3& position) const;

    // The order of the bottle indices 0..count-1 for `seed`: each index draws one integer from a
    // generator seeded with `seed`, in index order, and the indices are stably sorted by their
    // draws. The same seed and count give the same order on every run and platform.
    static std::vector<int> BottleOrder(int seed, int count);

    void Inject(Platform::Injector& injector) override;
    void ReadFields(Platform::FieldReader& fields);
    void OnCreate() override;

private:
    Platform::Transform& Required(const Platform::Ref<Platform::Transform>& field, const char* name) const;
    void CollectValueModels();
    // Shows the child of `bottles` at the progression's looped position in the seed's order; when
    // the bottle count is a multiple of the progression, stores a new seed from 0 to 999.
    void ChooseBottle();

    Platform::Ref<Platform::Transform> tableStartPosition_;
    Platform::Ref<Platform::Transform> tablePaperPosition_;
    Platform::Ref<Platform::Transform> valuesContainer_;
    Platform::Ref<Platform::Transform> bottles_;
    Platform::Ref<Vornkit::Assembly::LevelManagement::AbstractLevelManagementController> levelManagementController_;
    std::vector<Platform::Ref<TableValueView>> valueModels_;
};

} // namespace Tossmark
