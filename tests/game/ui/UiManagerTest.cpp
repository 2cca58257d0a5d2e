// The UI layers: page stacks and sorting orders, closing pages with what hangs on them,
// fades on real time, and reuse of pooled screens.
#include "game/ui/UiManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/app/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/UiSystem.h"
#include "game/app/GameComponentTypes.h"
#include "game/core/EventSystemEx.h"
#include "game/pool/GamePrefabObject.h"
#include "game/pool/GameResourceLoad.h"
#include "game/pool/PoolManagerBase.h"
#include "game/ui/PrefabUi.h"
#include "game/ui/UILoading.h"
#include "game/ui/UiEvents.h"
#include "game/ui/UiLayerBase.h"
#include "game/weapons/WeaponsEvents.h"

namespace {

// Runs the UI layers on a bare world with the real UiRoot and small fixture screens, without the
// rest of the game. The tests open pages through UiManager, advance time with Step, and read the
// layer's stack together with the hook counts that TestScreen keeps here. Awake and enable counts
// tell creation from reuse, while shown and hidden follow the fades. The managers are static, so
// the fixture clears them after each test.
struct Counts {
  int awake = 0, enable = 0, shown = 0, hidden = 0;
};

// The Awake and Enable overrides call PrefabUi first, so the screen behaves as a normal one and
// the counters only watch it.
class TestScreen : public PrefabUi {
 public:
  const char* typeName() const override { return "TestScreen"; }
  Counts counts;
  void UiShow() override { ++counts.shown; }
  void UiHide() override { ++counts.hidden; }

 protected:
  void PrefabAwake() override {
    PrefabUi::PrefabAwake();
    ++counts.awake;
  }
  void PrefabEnable() override {
    PrefabUi::PrefabEnable();
    ++counts.enable;
  }
};

class UiManagerTest : public ::testing::Test {
 protected:
  // Component types are registered before any template is instantiated, since templates name their
  // components by type. The content directory points at the fixtures for the test screens, while
  // UiRoot is read from the game's own content by its full path.
  void SetUp() override {
    engine::Time::reset();
    engine::UiSystem::registerComponentTypes();
    RegisterGameComponentTypes();
    engine::ComponentRegistry::addSimple<TestScreen>("TestScreen");
    engine::Template::setContentDir(HIGHGROUND_TEST_FIXTURES "/ui");
    world = std::make_unique<engine::World>();
    std::ifstream in(std::string(HIGHGROUND_CONTENT_DIR) + "/Persistent/UiRoot.json");
    engine::Template root(nlohmann::json::parse(in), "Persistent/UiRoot");
    world->persistentRoot().addChild(root.instantiate());
  }
  // The world goes first, while the pools and events its nodes may use still exist; the static
  // state is cleared after it.
  void TearDown() override {
    world.reset();
    PoolManagerBase::ResetForTests();
    GameResourceLoad::ResetForTests();
    EventSystemEx::ResetForTests();
    UILoading::ResetForTests();
    engine::Tweens::reset();
    engine::Template::setContentDir("");
    engine::Time::reset();
  }
  // One step is a fixed 1/60 s, so Step(40) is about 0.67 s. Tweens get both the scaled and the
  // unscaled delta, which lets fades move on while the time scale is 0.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      engine::Time::beginFrame(1.f / 60.f);
      world->update();
      engine::Tweens::update(engine::Time::deltaTime(), engine::Time::unscaledDeltaTime());
      world->lateUpdate();
      world->endFrame();
    }
  }
  // Opens and waits until the screen is ready.
  TestScreen* Open(std::function<GamePrefabObject*(PrefabCall)> open) {
    // Filled by the callback, which may come at once or within the next five steps. It stays null
    // if nothing arrives or the screen is not a TestScreen, so callers assert on it.
    TestScreen* got = nullptr;
    open([&](PrefabObject* o) { got = dynamic_cast<TestScreen*>(o); });
    for (int i = 0; i < 5 && !got; ++i) Step();
    return got;
  }
  // Any name other than "Dialog" opens the page on the function layer.
  TestScreen* Page(const char* layer = "Function") {
    if (std::string(layer) == "Dialog")
      return Open([](PrefabCall c) { return UiManager::AddDialogFull("pkTestPage", nullptr, nullptr, c); });
    return Open([](PrefabCall c) { return UiManager::AddFunctionFull("pkTestPage", nullptr, nullptr, c); });
  }
  std::unique_ptr<engine::World> world;
};

TEST_F(UiManagerTest, PagesStackWithTheirOrdersAndClosingShowsThePageBelowAgain) {
  TestScreen* a = Page();
  TestScreen* b = Page();
  ASSERT_TRUE(a && b);
  // Function pages take the counter's value and then raise it, giving 0 and 1.
  EXPECT_EQ(a->Data.OderLayer, 0);
  EXPECT_EQ(b->Data.OderLayer, 1);
  EXPECT_EQ(b->CurGamePrefab->Info.LogicParent, a->CurGamePrefab);
  UiLayerBase* layer = UiManager::Layer(EUiSortingLayer::UiLayerFunction);
  EXPECT_EQ(layer->CurFullUi(), b->CurGamePrefab);
  Step(40);                        // fades finish on real time
  EXPECT_EQ(a->counts.hidden, 1);  // covered by the page above

  // Kept as a starting point, so that the later check counts just the fade caused by uncovering
  // the page.
  const int shownBefore = a->counts.shown;
  UiManager::Remove(b);
  EXPECT_FALSE(b->IsActive);
  EXPECT_EQ(layer->CurFullUi(), a->CurGamePrefab);
  // The counter holds the next free order: with only the page of order 0 left, it is back at 1.
  EXPECT_EQ(layer->CurOderIndex, 1);
  Step(40);
  EXPECT_EQ(a->counts.shown, shownBefore + 1);  // faded in again

  // Dialog pages raise the counter first.
  TestScreen* d1 = Page("Dialog");
  TestScreen* d2 = Page("Dialog");
  EXPECT_EQ(d1->Data.OderLayer, 1);
  EXPECT_EQ(d2->Data.OderLayer, 2);
}

TEST_F(UiManagerTest, ClosingAPageReleasesItsCellsAndThePagesAboveIt) {
  TestScreen* a = Page();
  // The cell is tied to the page twice: its node sits under the page's node, and the page's prefab
  // is its logical parent.
  TestScreen* cell = Open([&](PrefabCall c) { return UiManager::AddFunctionCell("pkTestCell", &a->node(), a->CurGamePrefab, nullptr, c); });
  TestScreen* b = Page();
  ASSERT_TRUE(a && cell && b);
  EXPECT_EQ(cell->Data.UiType, EUiType::Cell);
  // The lower page is closed, not the top one, so the stack has to unwind through b as well.
  UiManager::Remove(a);
  EXPECT_FALSE(a->IsActive);
  EXPECT_FALSE(cell->IsActive);
  EXPECT_FALSE(b->IsActive);
  UiLayerBase* layer = UiManager::Layer(EUiSortingLayer::UiLayerFunction);
  EXPECT_EQ(layer->CurFullUi(), nullptr);
  EXPECT_EQ(layer->CurOderIndex, 0);
  // The counter must not be lowered again and fall below 0.
  UiManager::Remove(a);  // a second close changes nothing
  EXPECT_EQ(layer->CurOderIndex, 0);
}

TEST_F(UiManagerTest, ReopeningAPooledScreenFadesAgainWithoutASecondCreation) {
  TestScreen* a = Page();
  ASSERT_TRUE(a);
  Step(40);
  EXPECT_EQ(a->counts.shown, 1);
  UiManager::Remove(a);
  Step(20);
  TestScreen* again = Page();
  ASSERT_EQ(again, a);  // the same instance, from the pool
  // Awake runs once per instance and Enable once per opening, which is how reuse shows: 1 against
  // 2.
  EXPECT_EQ(a->counts.awake, 1);
  EXPECT_EQ(a->counts.enable, 2);
  EXPECT_FLOAT_EQ(a->CanvasGroup->alpha(), 0.f);  // the fade starts from nothing
  EXPECT_FALSE(a->CanvasGroup->blocksRaycasts());
  // Fades run on real time: a paused game still fades its screens.
  engine::Time::setTimeScale(0.f);
  Step(40);
  EXPECT_FLOAT_EQ(a->CanvasGroup->alpha(), 1.f);
  EXPECT_TRUE(a->CanvasGroup->blocksRaycasts());
  EXPECT_EQ(a->counts.shown, 2);
}

TEST_F(UiManagerTest, AnUnknownLayerIsAnError) {
  TestScreen* a = Page();
  ASSERT_TRUE(a);
  // The page now names a layer that the lookup cannot find. The exception has to come before any
  // release, otherwise the page would be half closed.
  a->Data.UiSortingLayer = EUiSortingLayer::UiLayerGuide;
  EXPECT_THROW(UiManager::Remove(a), std::out_of_range);
  EXPECT_TRUE(a->IsActive);  // nothing was released
}

TEST_F(UiManagerTest, HeadPanelsFollowTheHeadStateAndTheAimState) {
  engine::Node* head = UiManager::UIHeadRoot();
  ASSERT_NE(head, nullptr);
  // Sent first so that the scale is measured from a known state; the 30 steps after each change
  // give it half a second to settle.
  EventSystemEx::Send<EGameEvent::SyncAimState>(EventBool(false));
  Step(30);
  EXPECT_NEAR(head->localScale().x, 1.68f, 1e-3f);
  EventSystemEx::Send<EGameEvent::SyncAimState>(EventBool(true));
  Step(30);
  EXPECT_NEAR(head->localScale().x, 1.f, 1e-3f);
  EventSystemEx::Send<EGameEvent::SyncUiHeadState>(EventBool(true));
  // Read without a step in between: the state follows the event at once, unlike the scale.
  EXPECT_TRUE(UiManager::HeadUiState());
}

}  // namespace
