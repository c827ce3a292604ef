#pragma once
#include "engine/core/Component.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

// The red edge of the screen: a pulse for every hit the player takes, and a slow throb with a
// heartbeat while hit points are low.
class UIG_HurtEdge : public qv::Component {
public:
    qv::Ref<qv::Image> Img_Edge;
    float PulseTime = 0.45f;  // seconds a hit's pulse takes to fade
    float PulseAlpha = 0.85f;
    float LowHPRate = 0.3f;  // at or below this share of hit points the warning throbs
    float LowHPAlpha = 0.6f;
    qv::AudioClipPtr LowHPSound;  // the heartbeat, once every throb

    void Update() override;

private:
    float _lastRate = -1;
    float _pulse = 0;  // what is left of the last hit's pulse, 1 to 0
    float _clock = 0;
    long _lastBeat = -1;  // the throb whose heartbeat was heard; -1 while hit points are not low
};
