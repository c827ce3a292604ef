#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/frame/SoundEnums.h"

class UCharacter;

// Sits on a character's animated model: the weights by which the character picks a concrete idle,
// attack, damage or die clip, and the sections of the model that a clip shows or hides.
class UAniEvent : public qv::Component {
public:
    enum class eSECTION_TYPE : std::int32_t { ActiveGameObject = 0, DeactiveGameObject = 1 };

    // A part of the model a clip shows or hides until the section closes.
    class FSectionBase {
    public:
        virtual ~FSectionBase() = default;
        virtual eSECTION_TYPE GetSectionType() const = 0;
        virtual void Possecss() = 0;
        virtual void Unpossess() = 0;
        qv::Ref<qv::GameObject> Target;
    };
    class FSection_ActiveGameObject : public FSectionBase {
    public:
        eSECTION_TYPE GetSectionType() const override { return eSECTION_TYPE::ActiveGameObject; }
        void Possecss() override { _SetTargetActive(true); }
        void Unpossess() override { _SetTargetActive(false); }

    private:
        void _SetTargetActive(bool active) {
            if (Target) Target->SetActive(active);
        }
    };
    class FSection_DeactiveGameObject : public FSectionBase {
    public:
        eSECTION_TYPE GetSectionType() const override { return eSECTION_TYPE::DeactiveGameObject; }
        void Possecss() override {
            if (Target) Target->SetActive(false);
        }
        void Unpossess() override {
            if (Target) Target->SetActive(true);
        }
    };

    // Weights of clip 1, 2, ... of each group; only the first clip plays unless the editor changes them.
    std::vector<std::int32_t> Idle{10, 0, 0, 0, 0};
    std::vector<std::int32_t> Attack{10, 0, 0, 0, 0};
    std::vector<std::int32_t> Damage{10, 0, 0, 0, 0};
    std::vector<std::int32_t> Die{10, 0, 0, 0, 0};

    void Awake() override;

    // Clip events.
    void OnAttack_Range(int remote_table_id);
    // `templatePath`: a template carrying a projectile emitter.
    void OnAttack_Generator(const std::string& templatePath);
    // `templatePath`: an effect template; empty does nothing.
    void OnEffect(const std::string& templatePath);
    void OnAttack_Close01(float seconds) { _EnableAttackCollider(0, seconds); }
    void OnAttack_Close02(float seconds) { _EnableAttackCollider(1, seconds); }
    void OnAttack_Close03(float seconds) { _EnableAttackCollider(2, seconds); }
    void OnAttack_Close04(float seconds) { _EnableAttackCollider(3, seconds); }
    void OnAttack_Close05(float seconds) { _EnableAttackCollider(4, seconds); }
    void OnAttack_Close06(float seconds) { _EnableAttackCollider(5, seconds); }
    void OnAttack_Close07(float seconds) { _EnableAttackCollider(6, seconds); }
    void OnSelfDie_HPEmpty();
    void OnAddBuff(int buffID);
    void OnApplyItemGroup(int itemGroupID);
    // `clipPath`: an audio clip ("Sound/SFX_Hit").
    void OnPlaySound2D(const std::string& clipPath) { _PlaySound(clipPath, eSOUND_TYPE::Sound2D, "OnPlaySound2D"); }
    void OnPlaySound3D(const std::string& clipPath) { _PlaySound(clipPath, eSOUND_TYPE::Sound3D, "OnPlaySound3D"); }
    void OnPlayFSound3D(const std::string& clipPath) { _PlaySound(clipPath, eSOUND_TYPE::FSound3D, "OnPlayFSound3D"); }
    void OnCameraShake(int index);

    void Begin_ActiveGameObject(const std::string& name) { _OpenSection(name, eSECTION_TYPE::ActiveGameObject); }
    void Begin_DeactiveGameObject(const std::string& name) { _OpenSection(name, eSECTION_TYPE::DeactiveGameObject); }
    void End_ActiveGameObject(const std::string& name) { _CloseSection(name, eSECTION_TYPE::ActiveGameObject); }
    void End_DeactiveGameObject(const std::string& name) { _CloseSection(name, eSECTION_TYPE::DeactiveGameObject); }
    // Closes every open section in order of opening; called on every animation request.
    void FinishSection();

    UCharacter* GetParent() const { return Parent; }
    std::size_t OpenSectionCount() const { return SectionList ? SectionList->size() : 0; }

private:
    void _EnableAttackCollider(int index, float seconds);
    void _PlaySound(const std::string& clipPath, eSOUND_TYPE soundType, const char* event);
    // "<character> : 애니메이션 <current clip>" for reports.
    std::string _CharacterAndAni() const;
    std::string _AniName() const;
    void _OpenSection(const std::string& name, eSECTION_TYPE type);
    void _CloseSection(const std::string& name, eSECTION_TYPE type);

    UCharacter* Parent = nullptr;
    std::unique_ptr<std::vector<std::unique_ptr<FSectionBase>>> SectionList;
};
