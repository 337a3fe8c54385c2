/*
 * Checks that two authoring helpers have no effect in a running game. Looking up assets by type
 * yields null or an empty list whatever it is asked for, and marking an object changed alters
 * neither the object nor the log. The lookup needs no engine here, while the marking test uses the
 * fixture's scene and steps it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "library/asset_management/AbstractAssetOrderModel.h"
#include "library/asset_management/AuthoringAssetLookup.h"
#include "library/extensions/AuthoringChanges.h"
#include "library/level_management/LevelManagementSettings.h"
#include "platform/core/SceneObject.h"

namespace {

using Vornkit::Assembly::AssetManagement::AbstractAssetOrderModel;
using Vornkit::Assembly::AssetManagement::AuthoringAssetLookup;
using Vornkit::Assembly::LevelManagement::LevelManagementSettings;
using Vornkit::Assembly::Miscellaneous::ExtensionMethods::AuthoringChanges;

TEST(AuthoringAssetLookupTest, TheRunningGameFindsNoAssetByTypeWhateverTheFilterOrFolders) {
    struct Case {
        std::string filter;
        std::vector<std::string> folders;
    };
    // The rows pair an empty and a filled filter with an empty and a filled folder list, so
    // neither argument alone can bring a result.
    const Case cases[] = {{"", {}}, {"Level", {}}, {"", {"_Game/Settings"}}, {"t:Settings", {"_Game", "Assets"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        EXPECT_EQ(AuthoringAssetLookup::FindFirst<LevelManagementSettings>(c.filter, c.folders), nullptr);
        EXPECT_EQ(AuthoringAssetLookup::FindFirst<AbstractAssetOrderModel>(c.filter, c.folders), nullptr);
        EXPECT_TRUE(AuthoringAssetLookup::FindAll<LevelManagementSettings>(c.filter, c.folders).empty());
        EXPECT_TRUE(AuthoringAssetLookup::FindAll<AbstractAssetOrderModel>(c.filter, c.folders).empty());
    }
}

class AuthoringChangesTest : public TestSupport::EngineFixture {};

TEST_F(AuthoringChangesTest, MarkingAnObjectChangedLeavesItAndTheGameAsTheyWere) {
    Platform::SceneObject& object = CreateObject("Edited");
    object.SetLayer(5);
    AuthoringChanges::MarkChanged(object);
    AuthoringChanges::MarkChanged(object.GetTransform());
    // A frame is run before the checks, so that an effect put off until the next step would show
    // up too.
    Step(1);
    EXPECT_EQ(object.Name(), "Edited");
    EXPECT_EQ(object.Layer(), 5);
    EXPECT_TRUE(object.ActiveSelf());
    EXPECT_TRUE(LogMessages().empty());
}

} // namespace
