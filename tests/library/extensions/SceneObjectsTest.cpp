/*
 * Checks the helpers that search, measure, relayer and empty a tree of scene objects. The fixture
 * builds one small tree whose tags, markers and inactive object are chosen so that visiting order,
 * depth and activity each change the outcome. Searches are compared by marker pointer or by owner
 * name, so the order of the results counts. The tests alter the tree as they go, and later
 * expectations in a test depend on those earlier changes.
 */
#include <gmock/gmock.h>

#include "EngineFixture.h"
#include "library/extensions/SceneObjects.h"
#include "library/extensions/Transforms.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace {

using namespace Platform;
using testing::ElementsAre;
using Vornkit::Assembly::Miscellaneous::ExtensionMethods::SceneObjects;
using Vornkit::Assembly::Miscellaneous::ExtensionMethods::Transforms;

class Marker : public Component {};

class SceneObjectsTest : public TestSupport::EngineFixture {
protected:
    // Root
    //   A [Item]  (two markers)
    //     A1 [Item]  (marker)
    //     A2 [Other] (marker, inactive)
    //   B [Item]  (no marker)
    //   C [Other] (marker)
    //     C1 [Item] (marker)
    SceneObjectsTest()
        : root_(CreateObject("Root")),
          a_(Child("A", root_, "Item", 2)),
          a1_(Child("A1", a_, "Item", 1)),
          a2_(Child("A2", a_, "Other", 1)),
          b_(Child("B", root_, "Item", 0)),
          c_(Child("C", root_, "Other", 1)),
          c1_(Child("C1", c_, "Item", 1)) {
        a2_.SetActive(false);
    }
    SceneObject& Child(const std::string& name, SceneObject& parent, const std::string& tag, int markers) {
        auto& child = CreateObject(name, &parent);
        child.SetTag(tag);
        for (int i = 0; i < markers; ++i) child.AddComponent<Marker>();
        return child;
    }
    static std::vector<std::string> OwnersOf(const std::vector<Marker*>& markers) {
        std::vector<std::string> names;
        // A null entry is a valid result, meaning a tagged object without a marker, so it is shown
        // as text and not skipped.
        for (const Marker* marker : markers) names.push_back(marker == nullptr ? "(none)" : marker->Owner().Name());
        return names;
    }

    // Members are initialised in the order declared here, and each child is built from its
    // parent's reference, so a parent must stay above its children.
    SceneObject& root_;
    SceneObject& a_;
    SceneObject& a1_;
    SceneObject& a2_;
    SceneObject& b_;
    SceneObject& c_;
    SceneObject& c1_;
};

TEST_F(SceneObjectsTest, SearchesBelowAnObjectInPreOrder) {
    EXPECT_EQ(SceneObjects::GetComponentInChildrenRecursive<Marker>(root_), a_.GetComponent<Marker>());
    // Switching off A also takes A1 and A2 out of the active tree, which makes C the next hit.
    a_.SetActive(false);
    EXPECT_EQ(SceneObjects::GetComponentInChildrenRecursive<Marker>(root_), c_.GetComponent<Marker>())
        << "inactive A is skipped";
    EXPECT_EQ(SceneObjects::GetComponentInChildrenRecursive<Marker>(root_, true), a_.GetComponent<Marker>());
    EXPECT_EQ(SceneObjects::GetComponentInChildrenRecursive<Marker>(b_), nullptr);

    // The first marker of each object only, inactive objects included either way.
    const std::vector<std::string> all = {"A", "A1", "A2", "C", "C1"};
    EXPECT_EQ(OwnersOf(SceneObjects::GetComponentsInChildrenRecursive<Marker>(root_)), all);
    EXPECT_EQ(OwnersOf(SceneObjects::GetComponentsInChildrenRecursive<Marker>(root_, true)), all);
}

TEST_F(SceneObjectsTest, TaggedSearchesLookAtChildrenAndListMatchesBeforeWhatIsInsideThem) {
    // A2 is tagged "Other" as well, but it is a grandchild and inactive; the direct child C is the
    // one expected.
    EXPECT_EQ(SceneObjects::FindComponentInChildWithTag<Marker>(root_, "Other"), c_.GetComponent<Marker>());
    EXPECT_EQ(SceneObjects::FindComponentInChildWithTag<Marker>(root_, "Item"), a_.GetComponent<Marker>());
    EXPECT_EQ(SceneObjects::FindComponentInChildWithTag<Marker>(c_, "Nothing"), nullptr);
    // The order of the children becomes B, A, C. The search settles on the first child with the
    // tag, and does not go on to A when that child lacks the component.
    b_.SetAsFirstSibling();
    EXPECT_EQ(SceneObjects::FindComponentInChildWithTag<Marker>(root_, "Item"), nullptr)
        << "B matches first and has no marker";

    // C itself does not match, yet C1 inside it is listed, so the search also goes down through
    // objects without the tag.
    EXPECT_THAT(OwnersOf(SceneObjects::FindComponentsInChildrenWithTag<Marker>(root_, "Item")),
                ElementsAre("(none)", "A", "A1", "C1"));
    // With false only direct children are considered, so A1 and C1 drop out.
    EXPECT_THAT(OwnersOf(SceneObjects::FindComponentsInChildrenWithTag<Marker>(root_, "Item", false)),
                ElementsAre("(none)", "A"));
}

TEST_F(SceneObjectsTest, BoundsJoinTheMeshRenderersOfActiveObjectsOnly) {
    // No renderer gives an empty optional, which callers can tell from a box of zero size at the
    // origin.
    EXPECT_FALSE(SceneObjects::CalculateBounds(root_).has_value());
    c_.AddComponent<ParticleSystem>();
    EXPECT_FALSE(SceneObjects::CalculateBounds(c_).has_value()) << "particle systems draw no mesh renderer";

    const auto box = [&](SceneObject& object, const Vector3& at) {
        // The box is 2 wide on each axis, so it reaches 1 to either side of its position.
        object.AddComponent<MeshFilter>().SetSharedMesh(Mesh::Box(Vector3(2)));
        object.AddComponent<MeshRenderer>();
        object.GetTransform().SetPosition(at);
    };
    box(a1_, {10, 0, 0});
    box(c1_, {-10, 0, 0});
    // If this one were counted, the upper y bound would be 51 instead of 1.
    box(a2_, {0, 50, 0}); // inactive
    const auto bounds = SceneObjects::CalculateBounds(root_);
    ASSERT_TRUE(bounds.has_value());
    // The x range joins the boxes at -10 and 10, each widened by 1, giving -11 to 11.
    EXPECT_EQ(bounds->Min(), Vector3(-11, -1, -1));
    EXPECT_EQ(bounds->Max(), Vector3(11, 1, 1));
}

TEST_F(SceneObjectsTest, LayersGoDownTheWholeTree) {
    SceneObjects::SetLayerRecursive(a_, 9);
    EXPECT_EQ(a_.Layer(), 9);
    EXPECT_EQ(a2_.Layer(), 9);
    EXPECT_EQ(root_.Layer(), 0);
    EXPECT_THROW(SceneObjects::SetLayerRecursive(a_, 32), std::out_of_range);
    // The refused call must leave the earlier layer in place.
    EXPECT_EQ(a1_.Layer(), 9);
}

TEST_F(SceneObjectsTest, TransformsSetOneCoordinateAndDestroyChildren) {
    // The root's offset and scale make world and local values differ. Local (1, 1, 1) is world (1,
    // 2, 3) + 2 * (1, 1, 1) = (3, 4, 5). Setting world x to 10 then makes local x (10 - 1) / 2 =
    // 4.5.
    root_.GetTransform().SetPosition({1, 2, 3});
    root_.GetTransform().SetLocalScale(Vector3(2));
    Transform& a = a_.GetTransform();
    a.SetLocalPosition({1, 1, 1});
    Transforms::SetX(a, 10);
    EXPECT_EQ(a.Position(), Vector3(10, 4, 5));
    Transforms::SetLocalZ(a, -1);
    EXPECT_EQ(a.LocalPosition(), Vector3(4.5f, 1, -1));

    Transforms::DestroyChildren(root_.GetTransform());
    EXPECT_EQ(root_.ChildCount(), 3) << "still listed until the end of the frame";
    Step();
    EXPECT_EQ(root_.ChildCount(), 0);

    auto& first = CreateObject("First", &root_);
    // Immediate destruction shortens the child list while the call is running, so at least two
    // siblings are needed to show that none is skipped.
    CreateObject("Last", &root_);
    CreateObject("Second", &first);
    Transforms::DestroyChildrenImmediate(root_.GetTransform());
    EXPECT_EQ(root_.ChildCount(), 0);
}

} // namespace
