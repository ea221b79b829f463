/*
 * Bobs a hint balloon between its laid-out height and a point 15 units higher, such as 40 and 55.
 * Awake records both heights, so it must run before Show.
 */
#include "ui/InfoBalloon.h"

#include "engine/Tween.h"

namespace tween = engine::tween;

void InfoBalloon::Awake() {
    startPositionY = GetRectTransform().GetAnchoredPosition().y;
    endPositionY = startPositionY + BobHeight;
}

void InfoBalloon::Show() {
    engine::GameObject& object = GetGameObject();
    object.SetActive(true);
    tween::Cancel(object);
    // Starts from the recorded height, as Hide may have stopped the last bob halfway.
    tween::MoveY(object, endPositionY, BobDuration)
        .SetFrom(startPositionY)
        .SetEase(engine::Ease::OutSine)
        .SetPingPong(tween::PingPong::Forever);
}

void InfoBalloon::Hide() {
    tween::Cancel(GetGameObject());
    GetGameObject().SetActive(false);
}
