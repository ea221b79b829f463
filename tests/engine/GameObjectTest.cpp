/*
 * Fixes the life cycle of objects and components: which hooks run, in which order, and what
 * survives when hooks change the tree being walked. Recorder writes its hooks to the fixture's
 * journal, and the tests compare that journal or filter it with Only. Waking, enabling and
 * disabling happen at once inside the call that causes them, while Start and the updates wait for
 * a frame. Destroy marks an object, which is then freed at the end of the next or current frame,
 * so tests keep ids for anything they ask about afterwards.
 */
#include "engine/GameObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "support/TestEnvironment.h"

namespace {

using engine::Component;
using engine::Engine;
using engine::GameObject;
using sorabi::test::StepFrames;
using Journal = std::vector<std::string>;

// Writes every hook it receives as "<object>.<hook>", and runs an optional action from its Update or Start.
class Recorder : public Component {
public:
    explicit Recorder(Journal& journal) : journal(journal) {}
    // An empty action is skipped. The hook is written to the journal before its action runs, so
    // the entry stands whatever the action does to the object.
    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onStart;
    std::function<void(Recorder&)> onEnable;
    std::function<void(Recorder&)> onLateUpdate;
    // Runs on resume as well as on pause, so an action set here happens twice in a full cycle.
    std::function<void(Recorder&)> onPause;
    std::function<void(Recorder&)> onDestroy;

protected:
    void Awake() override { Write("Awake"); }
    void Start() override {
        Write("Start");
        if (onStart)
            onStart(*this);
    }
    void OnEnable() override {
        Write("OnEnable");
        if (onEnable)
            onEnable(*this);
    }
    void OnDisable() override { Write("OnDisable"); }
    void Update() override {
        Write("Update");
        if (onUpdate)
            onUpdate(*this);
    }
    void LateUpdate() override {
        Write("LateUpdate");
        if (onLateUpdate)
            onLateUpdate(*this);
    }
    void OnDestroy() override {
        Write("OnDestroy");
        if (onDestroy)
            onDestroy(*this);
    }
    void OnApplicationPause(bool paused) override {
        Write(paused ? "Pause" : "Resume");
        if (onPause)
            onPause(*this);
    }

private:
    // The name is read when the hook runs, so an entry can be traced to its object without the
    // object having to exist later.
    void Write(const char* hook) { journal.push_back(GetGameObject().GetName() + "." + hook); }
    // Belongs to the test and must outlive the recorder, which still writes to it in OnDestroy.
    Journal& journal;
};

class GameObjectTest : public sorabi::test::EngineTest {
protected:
    // On an active object this wakes the recorder at once, so Awake and OnEnable are in the
    // journal before any frame runs. Tests that care about later hooks clear it first.
    Recorder& Record(GameObject& object) { return object.AddComponent<Recorder>(journal); }
    // The entries for one hook, in order.
    Journal Only(const std::string& hook) const {
        // The dot is part of the suffix, so "Update" does not also match "LateUpdate".
        // "Child.Update" gives 12 - 6 - 1 = 5 letters, "Child".
        Journal out;
        for (const auto& entry : journal) {
            if (entry.ends_with("." + hook))
                out.push_back(entry.substr(0, entry.size() - hook.size() - 1));
        }
        return out;
    }
    Journal journal;
};

TEST_F(GameObjectTest, HooksRunInLifecycleOrder) {
    auto& root = GameObject::Create("A");
    Record(root);
    StepFrames(2);
    GameObject::Destroy(root);
    // The mark is set at once, but the object can still be read until the next frame has ended.
    // That frame brings OnDisable and OnDestroy and no further Update.
    EXPECT_TRUE(root.IsDestroyed());
    StepFrames(1);
    EXPECT_EQ(journal, (Journal{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate", "A.Update",
                                "A.LateUpdate", "A.OnDisable", "A.OnDestroy"}));
}

TEST_F(GameObjectTest, HooksRunInHierarchyOrder) {
    auto& first = GameObject::Create("First");
    auto& second = GameObject::Create("Second");
    auto& child = first.CreateChild("Child");
    auto& grandchild = child.CreateChild("Grandchild");
    // Recorders are added in a different order from the tree, so the expected order can only come
    // from the hierarchy: a parent, then its whole subtree, then the next root.
    Record(second);
    Record(grandchild);
    Record(child);
    Record(first);
    journal.clear();
    StepFrames(1);
    EXPECT_EQ(Only("Start"), (Journal{"First", "Child", "Grandchild", "Second"}));
    EXPECT_EQ(Only("Update"), (Journal{"First", "Child", "Grandchild", "Second"}));
    EXPECT_EQ(Only("LateUpdate"), (Journal{"First", "Child", "Grandchild", "Second"}));
}

TEST_F(GameObjectTest, DisablingAParentSilencesItsSubtreeAndEnablingRunsTheEnableHooksAgain) {
    auto& parent = GameObject::Create("Parent");
    auto& child = parent.CreateChild("Child");
    auto& hiddenChild = parent.CreateChild("Hidden");
    hiddenChild.SetActive(false);
    Record(parent);
    Record(child);
    Record(hiddenChild);
    StepFrames(1);
    journal.clear();

    parent.SetActive(false);
    // Checked before any frame runs, since disabling takes effect inside SetActive, parent first.
    // The hidden child was not active and so hears nothing.
    EXPECT_EQ(journal, (Journal{"Parent.OnDisable", "Child.OnDisable"}));
    EXPECT_FALSE(child.IsActiveInHierarchy());
    // A child keeps its own flag when its parent is switched off, which is how it comes back with
    // the parent while "Hidden" does not.
    EXPECT_TRUE(child.IsActiveSelf());
    journal.clear();
    StepFrames(3);
    EXPECT_TRUE(journal.empty());

    parent.SetActive(true);
    StepFrames(1);
    // The hidden child stays hidden and has never woken; the others do not Start twice.
    EXPECT_EQ(journal, (Journal{"Parent.OnEnable", "Child.OnEnable", "Parent.Update", "Child.Update",
                                "Parent.LateUpdate", "Child.LateUpdate"}));
}

TEST_F(GameObjectTest, AnInactiveObjectWakesOnItsFirstActivation) {
    auto& object = GameObject::Create("Late");
    object.SetActive(false);
    Record(object);
    StepFrames(1);
    EXPECT_TRUE(journal.empty());
    object.SetActive(true);
    // Both hooks come from SetActive itself; Start is left to the next frame.
    EXPECT_EQ(journal, (Journal{"Late.Awake", "Late.OnEnable"}));
    StepFrames(1);
    EXPECT_EQ(Only("Start"), Journal{"Late"});
}

// Two frames pass while the component is disabled, and Start is held back for all of them. It then
// runs once, in the first frame after the component is enabled, ahead of that frame's Update.
TEST_F(GameObjectTest, ADisabledComponentGetsNoUpdateAndStartsWhenEnabled) {
    auto& object = GameObject::Create("Object");
    auto& recorder = Record(object);
    recorder.SetEnabled(false);
    StepFrames(2);
    EXPECT_EQ(journal, (Journal{"Object.Awake", "Object.OnEnable", "Object.OnDisable"}));
    journal.clear();
    recorder.SetEnabled(true);
    StepFrames(1);
    EXPECT_EQ(journal, (Journal{"Object.OnEnable", "Object.Start", "Object.Update", "Object.LateUpdate"}));
}

TEST_F(GameObjectTest, AnObjectMayDestroyItselfAndItsParentInUpdate) {
    auto& parent = GameObject::Create("Parent");
    auto& child = parent.CreateChild("Child");
    auto& sibling = parent.CreateChild("Sibling");
    auto& survivor = GameObject::Create("Survivor");
    Record(parent);
    Record(sibling);
    Record(survivor);
    auto& recorder = Record(child);
    // Both calls only mark their targets. The checks inside the action show that names and child
    // lists are still intact while the walk stands in the middle of them.
    recorder.onUpdate = [&](Recorder& self) {
        GameObject::Destroy(self.GetGameObject());
        GameObject::Destroy(parent);
        // Still whole until the end of the frame.
        EXPECT_EQ(self.GetGameObject().GetName(), "Child");
        EXPECT_EQ(parent.GetChildCount(), 2);
    };
    // Taken beforehand, because the references to parent and child dangle once the frame has
    // ended.
    auto parentId = parent.GetId();
    auto childId = child.GetId();
    StepFrames(1);

    EXPECT_EQ(GameObject::FromId(parentId), nullptr);
    EXPECT_EQ(GameObject::FromId(childId), nullptr);
    // The dead get no more hooks in that frame; the survivor does.
    EXPECT_EQ(Only("Update"), (Journal{"Parent", "Child", "Survivor"}));
    EXPECT_EQ(Only("LateUpdate"), Journal{"Survivor"});
    // "Sibling" has no Update because its parent was marked before the walk got there. The destroy
    // hooks follow the order of the calls, child and then parent, and the parent brings its
    // remaining child along.
    EXPECT_EQ(Only("OnDestroy"), (Journal{"Child", "Parent", "Sibling"}));
    EXPECT_EQ(Engine::GetActiveScene().GetRootCount(), 1);
}

TEST_F(GameObjectTest, HooksMayCreateObjectsWhileTheEngineWalks) {
    auto& root = GameObject::Create("Root");
    auto& spawner = Record(root);
    // Adding twenty children grows the very list the engine is walking, so a walk that kept
    // references into that list would break here.
    spawner.onStart = [this](Recorder& self) {
        for (int i = 0; i < 20; ++i)
            Record(self.GetGameObject().CreateChild("Child" + std::to_string(i)));
    };
    spawner.onUpdate = [this](Recorder& self) {
        if (self.GetGameObject().GetChildCount() < 25)
            Record(self.GetGameObject().CreateChild("Late"));
    };
    StepFrames(1);
    // Children made in Start start in the same frame; the one made in Update starts in the next.
    EXPECT_EQ(Only("Start").size(), 21u);
    // The root and its 20 children are updated, which makes 21. The "Late" child made in the
    // root's Update has to wait.
    EXPECT_EQ(Only("Update").size(), 21u);
    StepFrames(1);
    EXPECT_EQ(Only("Start").size(), 22u);
    // The second frame starts the first "Late" child, giving 22 starts, and makes another one: 20
    // + 2 = 22 children.
    EXPECT_EQ(root.GetChildCount(), 22);
}

TEST_F(GameObjectTest, DestroyHooksMayDestroyMore) {
    auto& first = GameObject::Create("First");
    auto& second = GameObject::Create("Second");
    Record(second);
    struct Chain : Component {
        GameObject* next = nullptr;
        // Marks another object while the engine is already destroying. The engine has to take it
        // up in the same pass, or "Second" would still be a root after the single frame below.
        void OnDestroy() override { GameObject::Destroy(next); }
    };
    first.AddComponent<Chain>().next = &second;
    GameObject::Destroy(first);
    StepFrames(1);
    EXPECT_EQ(Engine::GetActiveScene().GetRootCount(), 0);
    EXPECT_EQ(Only("OnDestroy"), Journal{"Second"});
}

TEST_F(GameObjectTest, ComponentsAreFoundByTypeOnTheObjectAndBelow) {
    struct Base : Component {};
    struct Derived : Base {};
    struct Other : Component {};
    auto& root = GameObject::Create("Root");
    auto& child = root.CreateChild("Child");
    auto& derived = child.AddComponent<Derived>();
    // Asking for a base type finds a derived component, but GetComponent looks at the object
    // itself and not at its children.
    EXPECT_EQ(child.GetComponent<Base>(), &derived);
    EXPECT_EQ(root.GetComponent<Base>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Derived>(), &derived);
    EXPECT_EQ(root.GetComponentInChildren<Other>(), nullptr);
    child.SetActive(false);
    // An inactive child is passed over unless the caller asks for inactive ones too.
    EXPECT_EQ(root.GetComponentInChildren<Derived>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Derived>(true), &derived);
}

TEST_F(GameObjectTest, FindsObjectsByPath) {
    auto& manager = GameObject::Create("UIManager");
    auto& inGame = manager.CreateChild("InGame");
    auto& board = inGame.CreateChild("Board");
    // Switched off on purpose: a search by path goes through inactive objects, unlike the default
    // component search.
    inGame.SetActive(false);
    EXPECT_EQ(GameObject::FindByPath("UIManager/InGame/Board"), &board);
    EXPECT_EQ(GameObject::FindByPath("UIManager"), &manager);
    EXPECT_EQ(manager.Find("InGame/Board"), &board);
    // Each step of a path must name a direct child, so leaving out "InGame" finds nothing. An
    // unknown root and an empty path give null as well.
    EXPECT_EQ(GameObject::FindByPath("UIManager/Board"), nullptr);
    EXPECT_EQ(GameObject::FindByPath("Nothing/InGame"), nullptr);
    EXPECT_EQ(manager.Find(""), nullptr);
    EXPECT_EQ(board.GetPath(), "UIManager/InGame/Board");
}

TEST_F(GameObjectTest, SiblingIndexOrdersChildren) {
    auto& parent = GameObject::Create("Parent");
    for (const char* name : {"a", "b", "c", "d"})
        parent.CreateChild(name);
    auto names = [&] {
        std::string out;
        for (int i = 0; i < parent.GetChildCount(); ++i)
            out += parent.GetChild(i)->GetName();
        return out;
    };
    // From "abcd": a goes last, giving "bcda"; a goes to index 1, giving "bacd"; c goes first,
    // giving "cbad". Index 99 is beyond the end and is cut to the last place, so c ends up there:
    // "badc".
    parent.GetChild(0)->SetAsLastSibling();
    EXPECT_EQ(names(), "bcda");
    parent.GetChild(3)->SetSiblingIndex(1);
    EXPECT_EQ(names(), "bacd");
    parent.GetChild(2)->SetAsFirstSibling();
    EXPECT_EQ(names(), "cbad");
    parent.GetChild(0)->SetSiblingIndex(99);
    EXPECT_EQ(names(), "badc");
    EXPECT_EQ(parent.Find("d")->GetSiblingIndex(), 2);
}

TEST_F(GameObjectTest, ReparentingMovesTheObjectAndItsActivation) {
    auto& pool = GameObject::Create("Pool");
    pool.SetActive(false);
    auto& list = GameObject::Create("List");
    auto& item = pool.CreateChild("Item");
    Record(item);
    // Under an inactive pool the recorder does not even wake; moving the object to an active
    // parent does that inside SetParent.
    EXPECT_TRUE(journal.empty());
    item.SetParent(&list);
    EXPECT_EQ(journal, (Journal{"Item.Awake", "Item.OnEnable"}));
    EXPECT_EQ(list.GetChild(0), &item);
    EXPECT_EQ(pool.GetChildCount(), 0);
    item.SetParent(&pool);
    EXPECT_EQ(journal.back(), "Item.OnDisable");
    // Builds the chain Pool, Item, List, so that the next move would close a loop.
    list.SetParent(&item);
    EXPECT_EQ(list.GetParent(), &item);
    // Starts capturing here, so the one error counted below belongs to the refused move.
    engine::LogCapture log;
    item.SetParent(&list);  // under its own child: refused
    EXPECT_EQ(item.GetParent(), &pool);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
}

// "List" comes after "Pool" in the walk, so the item moves from a place already visited to one
// still ahead. It must be recognised there and passed over, in Update and in LateUpdate.
TEST_F(GameObjectTest, AnObjectMovedAheadOfTheWalkIsNotUpdatedTwice) {
    auto& pool = GameObject::Create("Pool");
    auto& list = GameObject::Create("List");
    auto& item = pool.CreateChild("Item");
    Record(item).onUpdate = [&](Recorder& self) { self.GetGameObject().SetParent(&list); };
    StepFrames(1);
    EXPECT_EQ(item.GetParent(), &list);
    EXPECT_EQ(Only("Update"), Journal{"Item"});
    EXPECT_EQ(Only("LateUpdate"), Journal{"Item"});
}

// Tries each of the six hooks with each of the five moves. When B leaves index 1, C slides into
// its place, and a walk that simply went on with index 2 would skip C. A new first sibling pushes
// the others up, and such a walk would visit B twice.
TEST_F(GameObjectTest, HooksThatMoveObjectsLeaveNoSiblingBehind) {
    using Hook = std::function<void(Recorder&)> Recorder::*;
    // The mover is B among A, B, C, D under Parent; Elsewhere is a root walked before Parent.
    struct Move {
        const char* name;
        std::function<void(GameObject& b, GameObject& d, GameObject& elsewhere)> action;
    };
    const Move moves[] = {
        {"B to the end", [](GameObject& b, GameObject&, GameObject&) { b.SetAsLastSibling(); }},
        {"B under Elsewhere",
         [](GameObject& b, GameObject&, GameObject& elsewhere) { b.SetParent(&elsewhere); }},
        {"B to the roots", [](GameObject& b, GameObject&, GameObject&) { b.SetParent(nullptr); }},
        {"D under Elsewhere",
         [](GameObject&, GameObject& d, GameObject& elsewhere) { d.SetParent(&elsewhere); }},
        {"a new first sibling",
         [](GameObject& b, GameObject&, GameObject&) {
             if (b.GetParent() != nullptr)
                 b.GetParent()->CreateChild("New").SetAsFirstSibling();
         }},
    };
    const std::pair<const char*, Hook> hooks[] = {
        {"OnEnable", &Recorder::onEnable}, {"Start", &Recorder::onStart},
        {"Update", &Recorder::onUpdate},   {"LateUpdate", &Recorder::onLateUpdate},
        {"Pause", &Recorder::onPause},     {"OnDestroy", &Recorder::onDestroy},
    };
    for (const auto& [hookName, hook] : hooks) {
        for (const auto& move : moves) {
            SCOPED_TRACE(std::string(hookName) + ": " + move.name);
            // Each combination gets a fresh engine, so objects left at odd places by one move
            // cannot disturb the next.
            sorabi::test::ResetEngineState();
            journal.clear();
            auto& elsewhere = GameObject::Create("Elsewhere");
            auto& parent = GameObject::Create("Parent");
            // Inactive while it is filled, so no recorder wakes before its action is set.
            // Switching it on later sets off OnEnable for all four together, with the action in
            // place.
            parent.SetActive(false);
            Recorder* recorders[4];
            for (int i = 0; i < 4; ++i)
                recorders[i] = &Record(parent.CreateChild(std::string(1, static_cast<char>('A' + i))));
            GameObject& d = recorders[3]->GetGameObject();
            // Stores the action in whichever hook is being tried, on B alone. The captured
            // references stay valid because the frames that call it run within this pass of the
            // loop.
            recorders[1]->*hook = [&move, &d, &elsewhere](Recorder& self) {
                move.action(self.GetGameObject(), d, elsewhere);
            };
            parent.SetActive(true);
            StepFrames(3);
            Engine::SetApplicationPause(true);
            Engine::SetApplicationPause(false);
            GameObject::Destroy(parent);
            GameObject::Destroy(elsewhere);
            // Catches B when a move has made it a root. Destroy only marks, so the list keeps its
            // length while it is walked, and marking an object twice still gives one OnDestroy.
            for (int i = 0; i < Engine::GetActiveScene().GetRootCount(); ++i)
                GameObject::Destroy(Engine::GetActiveScene().GetRoot(i));
            StepFrames(1);
            for (const char* name : {"A", "B", "C", "D"}) {
                auto count = [&](const char* entry) {
                    return std::count(journal.begin(), journal.end(), std::string(name) + "." + entry);
                };
                // Three frames ran before the destruction, hence three updates; the last frame
                // adds none, as everything is marked by then. A count that is too low means a
                // sibling was skipped, one too high that it was visited twice.
                EXPECT_EQ(count("OnEnable"), 1) << name;
                EXPECT_EQ(count("Start"), 1) << name;
                EXPECT_EQ(count("Update"), 3) << name;
                EXPECT_EQ(count("LateUpdate"), 3) << name;
                EXPECT_EQ(count("Pause"), 1) << name;
                EXPECT_EQ(count("OnDestroy"), 1) << name;
            }
        }
    }
}

TEST_F(GameObjectTest, AChildMovedOutOfADestroyedParentGoesAllTheSame) {
    auto& screen = GameObject::Create("Screen");
    auto& pool = GameObject::Create("Pool");
    auto& item = screen.CreateChild("Item");
    Record(item);
    // Marks the whole subtree at this moment, so moving the item to another parent afterwards does
    // not save it. It also gets no Update in the frame that frees it.
    GameObject::Destroy(screen);
    item.SetParent(&pool);
    StepFrames(1);
    EXPECT_EQ(pool.GetChildCount(), 0);
    EXPECT_EQ(Only("OnDestroy"), Journal{"Item"});
    EXPECT_EQ(Only("Update"), Journal{});
}

TEST_F(GameObjectTest, AHookMayReactivateWhatIsBeingDisabled) {
    auto& parent = GameObject::Create("Parent");
    auto& child = parent.CreateChild("Child");
    struct Stubborn : Component {
        // Switches the parent back on from within the walk that is switching it off. The inner
        // call has to win, which leaves the child active once the outer SetActive returns.
        void OnDisable() override { GetGameObject().GetParent()->SetActive(true); }
    };
    child.AddComponent<Stubborn>();
    Record(child);
    StepFrames(1);
    parent.SetActive(false);
    EXPECT_TRUE(child.IsActiveInHierarchy());
    journal.clear();
    StepFrames(1);
    // Back on, and its recorder never heard a disable it would not have been re-enabled from.
    EXPECT_EQ(journal, (Journal{"Child.Update", "Child.LateUpdate"}));
}

TEST_F(GameObjectTest, IdsAreWeakReferences) {
    auto& object = GameObject::Create("Object");
    auto id = object.GetId();
    EXPECT_EQ(GameObject::FromId(id), &object);
    EXPECT_TRUE(GameObject::IsAlive(id));
    GameObject::Destroy(object);
    // Between Destroy and the end of the frame the two calls differ: the object no longer counts
    // as alive, yet its id still leads to it.
    EXPECT_FALSE(GameObject::IsAlive(id));
    EXPECT_EQ(GameObject::FromId(id), &object);
    StepFrames(1);
    EXPECT_EQ(GameObject::FromId(id), nullptr);
    // The freed slot's next tenant answers to a new id only.
    auto& next = GameObject::Create("Next");
    EXPECT_NE(next.GetId(), id);
    EXPECT_EQ(GameObject::FromId(id), nullptr);
    // Zero belongs to no object and can stand for "none".
    EXPECT_EQ(GameObject::FromId(0), nullptr);
}

TEST_F(GameObjectTest, PrefabsAreBuilderCalls) {
    // A prefab is a function that builds its objects under the given parent and returns the top
    // one. Instantiate runs it anew each time, so the two buttons share nothing.
    engine::Prefab button = [](GameObject& parent) -> GameObject& {
        auto& object = parent.CreateChild("Button");
        object.CreateChild("Label");
        return object;
    };
    auto& list = GameObject::Create("List");
    auto& first = GameObject::Instantiate(button, list);
    GameObject::Instantiate(button, list);
    EXPECT_EQ(list.GetChildCount(), 2);
    EXPECT_NE(first.Find("Label"), nullptr);
}

TEST_F(GameObjectTest, ApplicationPauseReachesEveryActiveComponent) {
    auto& shown = GameObject::Create("Shown");
    auto& hidden = GameObject::Create("Hidden");
    Record(shown);
    Record(hidden);
    hidden.SetActive(false);
    journal.clear();
    Engine::SetApplicationPause(true);
    // Repeating the current state sends nothing, so a component hears one Pause for each Resume.
    // The hidden object hears neither.
    Engine::SetApplicationPause(true);
    Engine::SetApplicationPause(false);
    EXPECT_EQ(journal, (Journal{"Shown.Pause", "Shown.Resume"}));
}

TEST_F(GameObjectTest, DestroyImmediateDuringAFrameWaitsForTheEndOfIt) {
    engine::LogCapture log;
    auto& object = GameObject::Create("Object");
    // Asks for immediate destruction while the engine is walking this very object. Freeing it now
    // would pull it from under the walk, so the call is put off to the end of the frame and a
    // warning is logged.
    Record(object).onUpdate = [](Recorder& self) { GameObject::DestroyImmediate(self.GetGameObject()); };
    StepFrames(1);
    EXPECT_EQ(Engine::GetActiveScene().GetRootCount(), 0);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
    EXPECT_EQ(Only("OnDestroy"), Journal{"Object"});
}

TEST_F(GameObjectTest, DontDestroyOnLoadKeepsARootAcrossSceneChanges) {
    auto& keeper = GameObject::Create("Keeper");
    GameObject::Create("Temporary");
    GameObject::DontDestroyOnLoad(keeper);
    Engine::ReplaceActiveScene("Next");
    // The kept root does not count among the new scene's roots, yet a search by path still finds
    // it, as the same object as before.
    EXPECT_EQ(Engine::GetActiveScene().GetRootCount(), 0);
    EXPECT_EQ(GameObject::FindByPath("Keeper"), &keeper);
}

}  // namespace
