/*
 * Registers the splash and main scenes and opens one of them.
 */
#include "scene/Scenes.h"

#include "engine/SceneManager.h"
#include "scene/MainScene.h"
#include "scene/SplashScene.h"

// Loading goes by name, so both start methods call this before LoadScene.
void Scenes::Register() {
    engine::SceneManager::Register(SplashScene::Name, SplashScene::Build);
    engine::SceneManager::Register(MainScene::Name, MainScene::Build);
}

void Scenes::StartGame() {
    Register();
    engine::SceneManager::LoadScene(SplashScene::Name);
}

void Scenes::StartMainScene() {
    Register();
    engine::SceneManager::LoadScene(MainScene::Name);
}
