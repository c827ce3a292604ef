/*
 * Checks that animation events, invoked by name on a monster's Model child, take effect on the
 * monster, the stage recorders, the sound manager and the camera shake. The fixture builds the
 * scene in its constructor, and Fire sends one event and expects a result of 1. The first test
 * walks through the events and inspects the results. The second passes empty or unsuitable paths
 * and looks for the logged message that names the clip.
 */
#include <gtest/gtest.h>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/StringHash.h"
#include "game/actors/UAniEvent.h"
#include "game/actors/UCameraShakeMng.h"
#include "game/frame/USoundManager.h"
#include "tests/game/combat/CombatTestKit.h"

namespace {

class AniEventTest : public CombatTest {
protected:
    AniEventTest() {
        UseRemoteActorRows(
            "ID,Prefab,SocketName,SocketOwner,Position,Position_Location,Rotation\n"
            "1,RA_Nova_Bolt,,0,1,2,1\n");
        monster = SpawnMonster({0, 0, 0});
        model = monster->transform().Find("Model");
        qv::GameObject* rig = qv::Resources::Instantiate("InGame/Camera/Prefab/CameraRig");
        shake = rig ? rig->GetComponent<UCameraShakeMng>() : nullptr;
        sound = qv::Resources::Instantiate("Common/Sound/Prefab/SoundManager");
        // An emitter template, as the emitters' folder will hold them.
        std::unique_ptr<qv::Template> emitter;
        qv::ParseTemplate(R"({"name": "Fan3", "components": [{"type": "URemoteGenerator"}]})", "inline", emitter);
        // The dictionary is keyed by the hash of the path, so kEmitter must be the same string the
        // event passes for the lookup to find this template.
        resources->ObjectDic[qv::StringHash(kEmitter)] = std::shared_ptr<const qv::Template>(std::move(emitter));
    }
    void Fire(const char* event, const qv::MethodArg& arg = {}) {
        // The result is 1 even for events that do nothing or log an error, so this checks that a
        // handler was reached, not that it succeeded.
        EXPECT_EQ(qv::TypeRegistry::Invoke(model->gameObject(), event, arg), 1) << event;
    }

    static constexpr const char* kEmitter = "InGame/Monster/Generator/Fan3";
    UTest_Monster* monster = nullptr;
    qv::Transform* model = nullptr;
    UCameraShakeMng* shake = nullptr;
    qv::GameObject* sound = nullptr;
};

TEST_F(AniEventTest, EventsDoTheirEffect) {
    ASSERT_TRUE(model && shake && sound);
    monster->AttackTarget = qv::Ref<UObject>(SpawnPlayer({0, 0, 5}));
    Fire("OnAttack_Range", 1);
    ASSERT_EQ(RemoteActors().size(), 1u);
    // The event was fired on the Model child, yet the shot belongs to the character above it.
    EXPECT_EQ(RemoteActors()[0]->Parent.get(), monster);

    Fire("OnAttack_Generator", std::string(kEmitter));
    EXPECT_EQ(hooks.generators,
              (std::vector<std::string>{std::string(kEmitter) + " root Test_Monster owner Test_Monster"}));

    Fire("OnEffect", std::string("InGame/Effect/Prefab/Eff_Hit"));
    EXPECT_EQ(CountObjects("Eff_Hit"), 1);
    Fire("OnEffect", std::string());  // no template: nothing

    qv::GameObject& attackBox = monster->transform().Find("AttackBox")->gameObject();
    Fire("OnAttack_Close01", 0.3f);
    EXPECT_TRUE(attackBox.activeSelf());
    // 16 frames of 0.02 s are 0.32 s, just past the 0.3 s given as the argument.
    StepFrames(16);
    EXPECT_FALSE(attackBox.activeSelf());

    Fire("OnAddBuff", 2101);
    ASSERT_EQ(monster->BuffList.size(), 1u);

    Fire("OnApplyItemGroup", 1);
    ASSERT_EQ(hooks.items.size(), 1u);
    // The text before the first space is the buff ID, which is cut off so the check covers the
    // name and the display value.
    EXPECT_EQ(hooks.items[0].substr(hooks.items[0].find(' ')), " Test_Monster 2");  // shown without debuffs

    auto* soundManager = sound->GetComponent<USoundManager>();
    for (const char* event : {"OnPlaySound2D", "OnPlaySound3D", "OnPlayFSound3D"}) {
        const std::size_t before = soundManager->SourcePlayList.size();
        Fire(event, std::string("Sound/SFX_Hit"));
        EXPECT_EQ(soundManager->SourcePlayList.size(), before + 1) << event;
    }

    Fire("OnCameraShake", 0);
    EXPECT_EQ(shake->RunningShakeCount(), 1u);

    // Kept last, because it kills the monster that the other events act through.
    Fire("OnSelfDie_HPEmpty");
    EXPECT_FALSE(monster->IsLive());
}

TEST_F(AniEventTest, MissingArgumentsAreReportedWithTheClip) {
    struct Case {
        const char* event;
        qv::MethodArg arg;
        std::string message;
    };
    const std::string who = "Test_Monster : 애니메이션 Idle1";
    // OnEffect has no empty-path row since that case is silent, and its message lacks the
    // monster's name that the others start with.
    const Case cases[] = {
        {"OnAttack_Generator", std::string(), who + " OnAttack_Generator 에 URemoteGenerator 를 연결해주세요"},
        {"OnAttack_Generator", std::string("InGame/Effect/Prefab/Eff_Hit"),
         who + " OnAttack_Generator 의 Eff_Hit 에 URemoteGenerator 가 존재하지 않습니다."},
        {"OnEffect", std::string("InGame/RemoteActor/Prefab/RA_Nova_Bolt"),
         "애니메이션 Idle1 OnEffect 의 RA_Nova_Bolt 에 UEffect 가 존재하지 않습니다."},
        {"OnPlaySound2D", std::string(), who + " OnPlaySound2D 에 clip 을 연결해주세요"},
        {"OnPlaySound3D", std::string(), who + " OnPlaySound3D 에 clip 을 연결해주세요"},
        {"OnPlayFSound3D", std::string(), who + " OnPlayFSound3D 에 clip 을 연결해주세요"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each row keeps an earlier message from satisfying a later check.
        qv::LogCapture capture;
        Fire(c.event, c.arg);
        EXPECT_TRUE(capture.Contains("Assert : " + c.message)) << c.event;
    }
    EXPECT_TRUE(hooks.generators.empty());
    EXPECT_TRUE(RemoteActors().empty());
}

}  // namespace
