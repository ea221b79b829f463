// What the page's tests and benchmarks ask the running game: where an object is on the page, what a text
// says, a stored value, the stage clock, which letter box is right. Reading only; a player never calls
// them, and they change nothing.
#include <emscripten.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/ScoreManager.h"
#include "core/TimeManager.h"
#include "engine/GameObject.h"
#include "engine/HttpRequest.h"
#include "engine/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/web/WebBackend.h"
#include "engine/web/WebStore.h"
#include "ingame/InGameScreen.h"
#include "ingame/LetterBox.h"
#include "uikit/UIManager.h"

namespace {

std::string answer;

const char* CenterOf(engine::GameObject* object) {
    answer.clear();
    engine::WebBackend* backend = engine::WebBackend::GetInstance();
    if (object == nullptr || !object->IsActiveInHierarchy() || backend == nullptr)
        return answer.c_str();
    engine::Vector2 screen = engine::Canvas::CanvasToScreen(object->GetRectTransform().GetRect().Center());
    float ratio = backend->GetPixelRatio();
    answer = std::to_string(screen.x / ratio) + " " + std::to_string(screen.y / ratio);
    return answer.c_str();
}

engine::GameObject* FindShown(engine::GameObject* under, std::string_view name) {
    if (under == nullptr || !under->IsActiveInHierarchy())
        return nullptr;
    if (under->GetName() == name)
        return under;
    for (int i = 0; i < under->GetChildCount(); ++i) {
        if (engine::GameObject* found = FindShown(under->GetChild(i), name))
            return found;
    }
    return nullptr;
}

LetterBox* RightBox(int& place) {
    place = 0;
    InGameScreen* screen = InGameScreen::GetInstance();
    if (screen == nullptr)
        return nullptr;
    auto boxes = screen->GetVisibleLetterBoxesInReadingOrder();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (boxes[i]->IsCorrectAnswer()) {
            place = static_cast<int>(i) + 1;
            return boxes[i];
        }
    }
    return nullptr;
}

std::map<int, std::unique_ptr<engine::HttpRequest>>& Requests() {
    static std::map<int, std::unique_ptr<engine::HttpRequest>> requests;
    return requests;
}

}  // namespace

extern "C" {

// Starts an HTTP request as the game's requester does (a header, a body for POST, a time-out in seconds);
// its number for sorabi_probe_http_result.
EMSCRIPTEN_KEEPALIVE int sorabi_probe_http_start(const char* method, const char* url, int timeoutSeconds) {
    static int next = 1;
    auto request = std::make_unique<engine::HttpRequest>(method, url);
    request->SetHeader("Content-Type", "application/json");
    request->SetHeader("Connection", "close");
    if (std::string_view(method) == "POST")
        request->SetBody("{\"probe\":true}");
    request->SetTimeout(timeoutSeconds);
    request->Send();
    Requests()[next] = std::move(request);
    // Its time-out counts in frames, which a still screen does not run by itself.
    if (engine::WebBackend* backend = engine::WebBackend::GetInstance())
        backend->Wake();
    return next++;
}

// "" while in flight, then "result status body-bytes error" (result 1 success, 2 connection, 3 protocol).
EMSCRIPTEN_KEEPALIVE const char* sorabi_probe_http_result(int id) {
    answer.clear();
    auto found = Requests().find(id);
    if (found == Requests().end() || !found->second->IsDone())
        return answer.c_str();
    const engine::HttpRequest& request = *found->second;
    answer = std::to_string(static_cast<int>(request.GetResult())) + " " +
             std::to_string(request.GetResponseCode()) + " " + std::to_string(request.GetBody().size()) +
             " " + request.GetError().value_or("");
    return answer.c_str();
}

// "x y" in CSS pixels of the object's centre, or "" when it is not shown.
EMSCRIPTEN_KEEPALIVE const char* sorabi_probe_center(const char* path) {
    return CenterOf(engine::GameObject::FindByPath(path));
}

// The centre of the first shown object of that name below the one at `path`.
EMSCRIPTEN_KEEPALIVE const char* sorabi_probe_find(const char* path, const char* name) {
    return CenterOf(FindShown(engine::GameObject::FindByPath(path), name));
}

EMSCRIPTEN_KEEPALIVE const char* sorabi_probe_text(const char* path) {
    answer.clear();
    engine::GameObject* object = engine::GameObject::FindByPath(path);
    if (object == nullptr)
        return answer.c_str();
    auto* text = object->GetComponentInChildren<engine::Text>();
    if (text != nullptr)
        answer = text->GetText();
    return answer.c_str();
}

// The sentence the player is shown when progress cannot be saved; "" while saving works.
EMSCRIPTEN_KEEPALIVE const char* sorabi_probe_store_problem() {
    answer = engine::PlayerPrefs::GetStoreProblem();
    return answer.c_str();
}

// How many times the store's folder was copied out to IndexedDB (or tried to be).
EMSCRIPTEN_KEEPALIVE int sorabi_probe_store_copies() {
    return engine::WebStore::GetCopyCount();
}

EMSCRIPTEN_KEEPALIVE int sorabi_probe_pref_int(const char* key) {
    return engine::PlayerPrefs::GetInt(key, -1);
}

// The screen on top ("Menu", "InGame", "GameOver", ...), or "".
EMSCRIPTEN_KEEPALIVE const char* sorabi_probe_screen() {
    answer.clear();
    using Com::BriskoGameStudio::UI::UIManager;
    if (UIManager* ui = UIManager::GetInstance(); ui != nullptr && ui->GetCurrentScreen() != nullptr)
        answer = ui->GetCurrentScreen()->GetGameObject().GetName();
    return answer.c_str();
}

// Milliseconds of every frame since the last call, comma-separated.
EMSCRIPTEN_KEEPALIVE const char* sorabi_probe_frame_times() {
    answer.clear();
    if (engine::WebBackend* backend = engine::WebBackend::GetInstance()) {
        for (float ms : backend->TakeFrameTimes())
            answer += (answer.empty() ? "" : ",") + std::to_string(ms);
    }
    return answer.c_str();
}

// The stage's score: one more for every right answer.
EMSCRIPTEN_KEEPALIVE int sorabi_probe_score() {
    return ScoreManager::GetScore();
}

// Seconds left on the stage clock; -1 outside a time-attack stage.
EMSCRIPTEN_KEEPALIVE float sorabi_probe_time_left() {
    TimeManager* time = TimeManager::GetInstance();
    return time != nullptr ? time->GetTime() : -1.0f;
}

// The right letter box's place in reading order, from 1 (the key that answers with it); 0 when no question
// shows.
EMSCRIPTEN_KEEPALIVE int sorabi_probe_right_box() {
    int place = 0;
    RightBox(place);
    return place;
}

// Where the right letter box is, as sorabi_probe_center says it.
EMSCRIPTEN_KEEPALIVE const char* sorabi_probe_right_box_center() {
    int place = 0;
    LetterBox* box = RightBox(place);
    return CenterOf(box != nullptr ? &box->GetGameObject() : nullptr);
}
}
