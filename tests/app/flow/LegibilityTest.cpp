#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "GameSessionFixture.h"
#include "_Game/Scripts/Level/LevelController.h"
#include "_Game/Scripts/Players/ComputerPlayerController.h"
#include "_Game/Scripts/Players/HumanPlayerController.h"
#include "_Game/Scripts/Views/EarnView.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace AppTests {
namespace {

constexpr int kScreenWidth = 540;
constexpr int kScreenHeight = 960;
constexpr int kLevelCount = 10;
// The smallest em height a text may have on the screen, in pixels.
constexpr float kMinimumTextHeight = 16.0f;
// Fainter than this a fading text no longer competes with its neighbours.
constexpr float kVisibleAlpha = 0.1f;
// Rectangles may touch by this much: glyph boxes carry a little side bearing.
constexpr float kOverlapSlack = 1.0f;

// A text as the player sees it: its block's box on the screen (pixels from the bottom left), its
// em height there, and, for a text placed in the scene, whether it reads mirrored or upside down.
struct SeenText {
    std::string name;
    std::string content;
    bool earnText = false;
    Platform::Rect box;
    float emHeight = 0.0f;
    bool readsForward = true;
    // Shrunk below its full size by a pop-in or pop-out: its size counts once it holds.
    bool popping = false;
};

std::string PathOf(const Platform::SceneObject& object) {
    std::string path = object.Name();
    for (const Platform::SceneObject* parent = object.Parent(); parent != nullptr; parent = parent->Parent())
        path = parent->Name() + "/" + path;
    return path;
}

std::string Describe(const SeenText& text) {
    std::ostringstream out;
    out << '"' << text.content << "\" (" << text.name << ") at " << text.box.x << "," << text.box.y << " size "
        << text.box.width << "x" << text.box.height << ", em " << text.emHeight << " px";
    return out.str();
}

// Where the layout puts texts and what the camera makes of them, computed as the renderer draws
// them: canvas texts in screen pixels, scene texts through the main camera; a scene text seen from
// behind is drawn mirrored about its centre line.
class TextSurvey {
public:
    explicit TextSurvey(Platform::Engine& engine) : camera_(Platform::Camera::Main(engine)) {
        for (const auto& scene : engine.Scenes()) {
            for (const auto& root : scene->Roots()) Visit(*root, false);
        }
    }

    const std::vector<SeenText>& Texts() const { return texts_; }

private:
    void Visit(const Platform::SceneObject& object, bool underCanvas) {
        if (!object.ActiveInHierarchy()) return;
        underCanvas = underCanvas || object.GetComponent<Platform::Canvas>() != nullptr;
        if (const auto* text = object.GetComponent<Platform::Text>(); text != nullptr && IsVisible(*text)) {
            if (underCanvas || camera_ != nullptr) {
                SeenText seen = See(*text, underCanvas);
                // Scaled to nothing (between pop-ins): not drawn.
                if (seen.box.width > 0.0f && seen.box.height > 0.0f) texts_.push_back(std::move(seen));
            }
        }
        for (const auto& child : object.Children()) Visit(*child, underCanvas);
    }

    static bool IsVisible(const Platform::Text& text) {
        return text.IsActiveAndEnabled() && !text.GetText().empty() &&
               text.GetColor().a * Platform::CanvasGroup::EffectiveAlpha(text.Owner()) > kVisibleAlpha;
    }

    SeenText See(const Platform::Text& text, bool onCanvas) const {
        const Platform::RectTransform& transform = text.GetRectTransform();
        const Platform::Matrix4& toWorld = transform.LocalToWorldMatrix();
        const auto toScreen = [&](Platform::Vector2 local) {
            const Platform::Vector3 world(toWorld * Platform::Vector4(local, 0.0f, 1.0f));
            if (onCanvas) return Platform::Vector2(world.x, world.y);
            const Platform::Vector3 screen = camera_->WorldToScreenPoint(world);
            return Platform::Vector2(screen.x, screen.y);
        };
        const Platform::Rect block = text.TextRect();
        const Platform::Vector2 corners[] = {toScreen({block.x, block.y}), toScreen({block.XMax(), block.y}),
                                             toScreen({block.x, block.YMax()}), toScreen({block.XMax(), block.YMax()})};
        Platform::Vector2 min = corners[0];
        Platform::Vector2 max = corners[0];
        for (const Platform::Vector2& corner : corners) {
            min = glm::min(min, corner);
            max = glm::max(max, corner);
        }
        SeenText seen;
        seen.name = PathOf(text.Owner());
        seen.content = text.GetText();
        seen.earnText = HasEarnViewAbove(text.Owner());
        seen.popping = IsShrunk(text.Owner());
        seen.box = Platform::Rect::FromMinMax(min, max);
        const Platform::Vector2 centre = block.Center();
        const Platform::Vector2 base = toScreen(centre);
        const Platform::Vector2 up = toScreen(centre + Platform::Vector2(0.0f, text.FontSize())) - base;
        seen.emHeight = glm::length(up);
        if (!onCanvas)
            seen.readsForward = ReadsForward(transform, base, toScreen(centre + Platform::Vector2(1.0f, 0.0f)), up);
        return seen;
    }

    // The line runs left to right, not mirrored, and the letters are not turned upside down (a label
    // laid sideways along the table reads), after the renderer's mirroring of a text seen from behind.
    bool ReadsForward(const Platform::RectTransform& transform, Platform::Vector2 base, Platform::Vector2 rightPoint,
                      Platform::Vector2 up) const {
        const Platform::Vector3 eye = camera_->GetTransform().Position();
        const bool seenFromBehind = glm::dot(transform.Forward(), transform.Position() - eye) < 0.0f;
        Platform::Vector2 right = rightPoint - base;
        if (seenFromBehind) right = -right;
        // The screen's handedness: x right, y up. A forward text's right and up keep that turn.
        const float turn = right.x * up.y - right.y * up.x;
        constexpr float kUpsideDown = -0.5f; // more than 120 degrees from upright
        return turn > 0.0f && up.y > kUpsideDown * glm::length(up);
    }

    // An object between the text and its canvas (or the scene's root) scaled below 1: the canvas's
    // own scale is the screen's, not an animation's.
    static bool IsShrunk(const Platform::SceneObject& object) {
        constexpr float kFullSize = 0.999f;
        for (const Platform::SceneObject* at = &object; at != nullptr; at = at->Parent()) {
            if (at->GetComponent<Platform::Canvas>() != nullptr) return false;
            const Platform::Vector3& scale = at->GetTransform().LocalScale();
            if (std::min({scale.x, scale.y, scale.z}) < kFullSize) return true;
        }
        return false;
    }

    static bool HasEarnViewAbove(const Platform::SceneObject& object) {
        for (const Platform::SceneObject* at = &object; at != nullptr; at = at->Parent())
            if (at->GetComponent<Tossmark::EarnView>() != nullptr) return true;
        return false;
    }

    Platform::Camera* camera_;
    std::vector<SeenText> texts_;
};

bool Overlap(const Platform::Rect& a, const Platform::Rect& b) {
    return a.x + kOverlapSlack < b.XMax() && b.x + kOverlapSlack < a.XMax() && a.y + kOverlapSlack < b.YMax() &&
           b.y + kOverlapSlack < a.YMax();
}

bool InsideScreen(const Platform::Rect& box) {
    return box.x >= 0.0f && box.y >= 0.0f && box.XMax() <= kScreenWidth && box.YMax() <= kScreenHeight;
}

// The checks every visible text must pass.
enum class Check { InsideTheScreen, NoOverlap, TallEnough, ReadsForward };

const char* NameOf(Check check) {
    switch (check) {
        case Check::InsideTheScreen:
            return "off the screen";
        case Check::NoOverlap:
            return "overlap";
        case Check::TallEnough:
            return "too small";
        case Check::ReadsForward:
            return "reads mirrored";
    }
    return "?";
}

// What `check` found wrong with one text, or with a pair for an overlap.
struct Problem {
    const SeenText* text;
    const SeenText* other = nullptr;
};

bool Fails(Check check, const SeenText& text) {
    switch (check) {
        case Check::InsideTheScreen:
            return !InsideScreen(text.box);
        case Check::TallEnough:
            return !text.popping && text.emHeight < kMinimumTextHeight;
        case Check::ReadsForward:
            return !text.readsForward;
        case Check::NoOverlap:
            return false;
    }
    return false;
}

std::vector<Problem> ProblemsOf(Check check, const std::vector<SeenText>& texts) {
    std::vector<Problem> found;
    for (const SeenText& text : texts)
        if (Fails(check, text)) found.push_back({&text});
    if (check != Check::NoOverlap) return found;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            if (Overlap(texts[i].box, texts[j].box)) found.push_back({&texts[i], &texts[j]});
    }
    return found;
}

bool Mentions(const Problem& problem, const char* part) {
    const auto has = [part](const SeenText* text) {
        return text != nullptr && text->name.find(part) != std::string::npos;
    };
    return has(problem.text) || has(problem.other);
}

// A fault these checks once found, mended since: a test of its own watches it, so that if it comes
// back the failure names it.
struct PastFault {
    Check check;
    // A text whose object path contains this is involved.
    const char* textPart;
    // Levels (from 0) it is seen on; empty: every level.
    std::vector<int> levels;

    bool Matches(Check checked, const Problem& problem, int level) const {
        const bool onLevel = levels.empty() || std::find(levels.begin(), levels.end(), level) != levels.end();
        return checked == check && onLevel && Mentions(problem, textPart);
    }
};

const PastFault kMoneyLabelsOffScreen{Check::InsideTheScreen, "/Character/Money", {0, 2, 3, 4, 5, 6, 7, 8, 9}};
const PastFault kEarnTextsOverOthers{Check::NoOverlap, "/Character/Earn", {}};
const PastFault kNextStepTagTooSmall{Check::TallEnough, "/Next Step Zone", {}};
const PastFault kNextStepTagOverZoneValue{Check::NoOverlap, "/Next Step Zone", {5}};
const PastFault kSidewaysZoneValueTooSmall{Check::TallEnough, "/Zone 2 ($200)/Label", {7, 8}};
// Seen on the main screens of levels 7 and 10, and so after the wins of levels 6 and 9.
const PastFault kLevelLabelOverZoneValue{Check::NoOverlap, "Main Screen/Level Text", {5, 6, 8, 9}};
const PastFault kPayingZoneValueOverNeighbour{Check::NoOverlap, "/Table/Values/", {4, 8}};

// Every level at the phone's screen, looked at on the main screen, in play, through a lost level
// replayed and a won one back to the main screen.
class LegibilityTest : public GameSessionFixture, public ::testing::WithParamInterface<int> {
protected:
    LegibilityTest() : GameSessionFixture(Platform::ScreenMetrics{kScreenWidth, kScreenHeight, 400.0f}, GetParam()) {}

    // Runs `check` on every text through all the moments, or looks at only the problems of `fault`.
    void ExpectEverywhere(Check check, const PastFault* fault = nullptr) {
        check_ = check;
        fault_ = fault;
        ASSERT_TRUE(StepUntil([this] { return MainScreenReady(); })) << "the main screen never settled";
        Look("main screen");
        TapPlay();
        ASSERT_TRUE(StepLookingUntil(
            "into play", [this] { return Playing(); }, 10.0f));
        StepLookingUntil(
            "in play", [] { return false; }, 12.0f);
        const Platform::Ref<Tossmark::LevelController> lost(Level());
        CompleteSteps(FirstComputer());
        ASSERT_TRUE(StepLookingUntil(
            "lose sequence", [&] { return !lost && Playing(); }, 20.0f));
        CompleteSteps(Human());
        ASSERT_TRUE(StepLookingUntil(
            "win sequence", [this] { return GameSceneOpen() && MainScreenReady(); }, 20.0f));
        Look("main screen after the win");
        std::string listed;
        for (const auto& [key, detail] : problems_) listed += "\n  " + detail;
        EXPECT_TRUE(problems_.empty()) << problems_.size() << " texts " << NameOf(check) << ":" << listed;
    }

private:
    // Looks at every visible text now and keeps the first sighting of each problem.
    void Look(const std::string& moment) {
        const TextSurvey survey(GetEngine());
        for (const Problem& problem : ProblemsOf(check_, survey.Texts())) {
            if (!Counts(problem)) continue;
            std::string key = problem.text->name;
            std::string detail = moment + ": " + Describe(*problem.text);
            if (problem.other != nullptr) {
                key += " / " + problem.other->name;
                detail += " and " + Describe(*problem.other);
            }
            problems_.emplace(key, detail);
        }
    }

    // Steps until `done`, looking at the texts every few frames on the way.
    bool StepLookingUntil(const std::string& moment, const std::function<bool()>& done, float seconds) {
        constexpr int kFramesBetweenLooks = 6;
        const int frames = static_cast<int>(seconds / kDt);
        for (int frame = 0; frame < frames && !done(); ++frame) {
            Step();
            if (frame % kFramesBetweenLooks == 0) Look(moment);
        }
        return done();
    }

    bool Counts(const Problem& problem) const {
        return fault_ == nullptr || fault_->Matches(check_, problem, GetParam());
    }

    Check check_ = Check::InsideTheScreen;
    const PastFault* fault_ = nullptr;
    std::map<std::string, std::string> problems_;
};

TEST_P(LegibilityTest, EveryTextLiesInsideTheScreen) { ExpectEverywhere(Check::InsideTheScreen); }

TEST_P(LegibilityTest, NoTwoTextsOverlap) { ExpectEverywhere(Check::NoOverlap); }

TEST_P(LegibilityTest, EveryTextIsTallEnough) { ExpectEverywhere(Check::TallEnough); }

TEST_P(LegibilityTest, NoSceneTextReadsMirrored) { ExpectEverywhere(Check::ReadsForward); }

// No text of the levels is seen mirrored today, so the check is shown on a zone value turned
// over by hand: upside down (a half turn in its plane) and mirrored (its width negated).
class TextSurveyTest : public LegibilityTest {};

TEST_P(TextSurveyTest, ATableValueTurnedOverIsSeenReadingWrong) {
    ASSERT_TRUE(StepUntil([this] { return MainScreenReady(); }));
    Platform::SceneObject& label = *Level()->Owner().Find("Table/Values/Zone 0 ($10)/Label");
    Platform::Transform& transform = label.GetTransform();
    const Platform::Quaternion upright = transform.LocalRotation();
    const auto readsForward = [&] {
        const TextSurvey survey(GetEngine());
        const auto seen = std::find_if(survey.Texts().begin(), survey.Texts().end(),
                                       [](const SeenText& text) { return text.content == "$10"; });
        return seen != survey.Texts().end() && seen->readsForward;
    };
    ASSERT_TRUE(readsForward());
    transform.SetLocalRotation(upright * glm::angleAxis(glm::pi<float>(), Platform::Vector3(0.0f, 0.0f, 1.0f)));
    EXPECT_FALSE(readsForward()) << "upside down";
    transform.SetLocalRotation(upright);
    transform.SetLocalScale(Platform::Vector3(-1.0f, 1.0f, 1.0f));
    EXPECT_FALSE(readsForward()) << "mirrored";
}

// The most crowded moment a level can have: every player's earn text at once, "Next Step" (the
// widest) beside the money labels. Play seldom lines them all up; here they are made to.
class CrowdedEarnTextsTest : public LegibilityTest {};

TEST_P(CrowdedEarnTextsTest, EveryPlayersEarnTextAtOnceClearsTheOtherTextsInsideTheScreen) {
    PlayFromMainScreen();
    std::vector<Tossmark::EarnView*> views;
    Level()->Owner().GetComponentsInChildren(views);
    ASSERT_GE(views.size(), 5u);
    for (Tossmark::EarnView* view : views) view->ShowNextStep();
    int crowdedFrames = 0;
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        const TextSurvey survey(GetEngine());
        const auto earnTexts = std::count_if(survey.Texts().begin(), survey.Texts().end(),
                                             [](const SeenText& text) { return text.earnText; });
        if (earnTexts == static_cast<long>(views.size())) ++crowdedFrames;
        for (const Problem& problem : ProblemsOf(Check::NoOverlap, survey.Texts())) {
            if (problem.text->earnText || problem.other->earnText)
                ADD_FAILURE() << "frame " << frame << ": " << Describe(*problem.text) << " and "
                              << Describe(*problem.other);
        }
        for (const Problem& problem : ProblemsOf(Check::InsideTheScreen, survey.Texts()))
            ADD_FAILURE() << "frame " << frame << ", off the screen: " << Describe(*problem.text);
    }
    EXPECT_GT(crowdedFrames, 30) << "the texts showed together for half a second";
}

// The faults seen before, each watched on its own.

TEST_P(LegibilityTest, EarnTextsClearOtherTexts) {
    ExpectEverywhere(kEarnTextsOverOthers.check, &kEarnTextsOverOthers);
}

TEST_P(LegibilityTest, TheNextStepTagClearsTheZoneValues) {
    ExpectEverywhere(kNextStepTagOverZoneValue.check, &kNextStepTagOverZoneValue);
}

TEST_P(LegibilityTest, MoneyLabelsStayInsideTheScreen) {
    ExpectEverywhere(kMoneyLabelsOffScreen.check, &kMoneyLabelsOffScreen);
}

TEST_P(LegibilityTest, TheNextStepTagIsTallEnough) {
    ExpectEverywhere(kNextStepTagTooSmall.check, &kNextStepTagTooSmall);
}

TEST_P(LegibilityTest, SidewaysZoneValuesAreTallEnough) {
    ExpectEverywhere(kSidewaysZoneValueTooSmall.check, &kSidewaysZoneValueTooSmall);
}

TEST_P(LegibilityTest, TheMainScreenLevelLabelClearsTheTable) {
    ExpectEverywhere(kLevelLabelOverZoneValue.check, &kLevelLabelOverZoneValue);
}

TEST_P(LegibilityTest, APayingZoneValueClearsItsNeighbours) {
    ExpectEverywhere(kPayingZoneValueOverNeighbour.check, &kPayingZoneValueOverNeighbour);
}

std::string LevelName(const ::testing::TestParamInfo<int>& level) { return "Level" + std::to_string(level.param + 1); }

INSTANTIATE_TEST_SUITE_P(EveryLevel, LegibilityTest, ::testing::Range(0, kLevelCount), LevelName);

INSTANTIATE_TEST_SUITE_P(FirstLevel, TextSurveyTest, ::testing::Values(0));

// Levels 8 and 10: four computers and the human side by side.
INSTANTIATE_TEST_SUITE_P(FivePlayers, CrowdedEarnTextsTest, ::testing::Values(7, 9), LevelName);

} // namespace
} // namespace AppTests
