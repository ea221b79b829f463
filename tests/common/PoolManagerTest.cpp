/*
 * Covers the life of pooled objects: made hidden by Init, lent by ID, moved under another parent,
 * given back and lent again. The fixture builds a pool with one kind of object and leaves Init to
 * the tests, because asking too early is one of the cases. A debug sink gathers warnings during
 * each test, so misuse can be checked by its exact messages and normal use by their absence.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/PoolManager.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "support/TestEnvironment.h"

namespace {

using engine::GameObject;

class PoolManagerTest : public sorabi::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The callback captures the fixture and turns each warning's view into a string of its
        // own, so the text outlives the call.
        sink = engine::Debug::AddSink([this](engine::LogType type, std::string_view message) {
            if (type == engine::LogType::Warning)
                warnings.emplace_back(message);
        });
    }
    void TearDown() override {
        // The sink points at this fixture, so it has to be removed before the fixture is
        // destroyed.
        engine::Debug::RemoveSink(sink);
        EngineTest::TearDown();
    }
    // Returns a pool that is not initialised yet. The amount is how many objects Init prepares,
    // not a limit on how many can be lent.
    PoolManager& MakePool(int amount) {
        std::vector<PoolableObjectConfig> configs;
        configs.emplace_back(
            "stageButton",
            [](GameObject& parent) -> GameObject& {
                // The factory attaches the PoolableObject component itself and makes the object a
                // child of the parent it is handed, which the tests expect to be the pool's own
                // object.
                GameObject& object = parent.CreateChild("StageButton");
                object.AddComponent<PoolableObject>();
                return object;
            },
            amount);
        return GameObject::Create("PoolManager").AddComponent<PoolManager>(std::move(configs));
    }

    int sink = 0;
    std::vector<std::string> warnings;
};

TEST_F(PoolManagerTest, InitMakesTheConfiguredObjectsHiddenAndAvailable) {
    PoolManager& pool = MakePool(3);
    pool.Init();
    ASSERT_EQ(pool.GetCount("stageButton"), 3);
    GameObject& owner = pool.GetGameObject();
    ASSERT_EQ(owner.GetChildCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(owner.GetChild(i)->IsActiveSelf());
        EXPECT_TRUE(owner.GetChild(i)->GetComponent<PoolableObject>()->IsAvailable());
    }
}

TEST_F(PoolManagerTest, AskingForMoreThanTheAmountMakesMoreInsteadOfFailing) {
    PoolManager& pool = MakePool(2);
    pool.Init();
    std::vector<PoolableObject*> taken;
    // Two objects are ready after Init, so the last three of the five requests have to be filled
    // by new ones, without a warning.
    for (int i = 0; i < 5; ++i) {
        PoolableObject* object = pool.GetObjectById("stageButton");
        ASSERT_NE(object, nullptr);
        EXPECT_FALSE(object->IsAvailable());
        EXPECT_TRUE(object->GetGameObject().IsActiveSelf());
        taken.push_back(object);
    }
    EXPECT_EQ(pool.GetCount("stageButton"), 5);
    EXPECT_TRUE(warnings.empty());

    // Given back, the first made is the first lent again, and no new one is made.
    GameObject& elsewhere = GameObject::Create("List");
    // Moved to another parent first, so that the return to the pool's own object is a change the
    // test can see.
    taken[0]->SetParent(elsewhere);
    pool.ReleaseToPool(*taken[0]);
    EXPECT_EQ(taken[0]->GetGameObject().GetParent(), &pool.GetGameObject());
    // Objects 2 to 5 are still lent out, so the one just returned is the only one free, and the
    // count stays at 5.
    EXPECT_EQ(pool.GetObjectById("stageButton"), taken[0]);
    EXPECT_EQ(pool.GetCount("stageButton"), 5);
}

TEST_F(PoolManagerTest, MisuseWarnsAndGivesNothing) {
    PoolManager& pool = MakePool(1);
    // Asked before Init, so the result is null and the first of the expected warnings is logged.
    EXPECT_EQ(pool.GetObjectById("stageButton"), nullptr);
    pool.Init();
    pool.Init();
    EXPECT_EQ(pool.GetObjectById("coin"), nullptr);
    EXPECT_EQ(pool.GetCount("stageButton"), 1) << "a second Init makes nothing";
    // The whole list is compared, so the order must follow the calls above: the early request, the
    // second Init, the unknown ID. An extra warning would fail as well.
    const std::vector<std::string> expected{
        "[PoolManager]: {GetObjectById} PoolManager não foi inicializado. Utilize o método \"Init()\" antes "
        "de "
        "tentar obter um objeto do Pool.",
        "[PoolManager]: {Init} PoolManager já foi inicializado. A nova inicialização foi interrompida.",
        "[PoolManager]: {GetObjectById} Não foi possível encontrar objeto a partir do ID \"coin\". Nenhum "
        "objeto "
        "foi criado."};
    EXPECT_EQ(warnings, expected);
}

TEST_F(PoolManagerTest, ReparentingKeepsTheLocalLayout) {
    PoolManager& pool = MakePool(1);
    pool.Init();
    PoolableObject* object = pool.GetObjectById("stageButton");
    engine::RectTransform& rect = object->GetRectTransform();
    rect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rect.SetAnchoredPosition({120.0f, -40.0f});
    GameObject& list = GameObject::Create("List");
    // The new parent is shifted by 300 on both axes. Had the object kept its place on screen, its
    // local position could not still be 120, -40 after the move.
    list.GetRectTransform().SetAnchoredPosition({300.0f, 300.0f});
    object->SetParent(list);
    EXPECT_EQ(rect.GetAnchoredPosition(), (engine::Vector2{120.0f, -40.0f}));
    EXPECT_EQ(rect.GetAnchorMin(), (engine::Vector2{0.0f, 1.0f}));
}

}  // namespace
