#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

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

    void Begin_ActiveGameObject(const std::string& name) { _OpenSection(name, eSECTION_TYPE::ActiveGameObject); }
    void Begin_DeactiveGameObject(const std::string& name) { _OpenSection(name, eSECTION_TYPE::DeactiveGameObject); }
    void End_ActiveGameObject(const std::string& name) { _CloseSection(name, eSECTION_TYPE::ActiveGameObject); }
    void End_DeactiveGameObject(const std::string& name) { _CloseSection(name, eSECTION_TYPE::DeactiveGameObject); }
    // Closes every open section in order of opening; called on every animation request.
    void FinishSection();

    UCharacter* GetParent() const { return Parent; }
    std::size_t OpenSectionCount() const { return SectionList ? SectionList->size() : 0; }

private:
    void _OpenSection(const std::string& name, eSECTION_TYPE type);
    void _CloseSection(const std::string& name, eSECTION_TYPE type);

    UCharacter* Parent = nullptr;
    std::unique_ptr<std::vector<std::unique_ptr<FSectionBase>>> SectionList;
};
