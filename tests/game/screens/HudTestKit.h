#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "tests/game/stage/StageTestKit.h"

class UIG_Main;
class UI_Manager;
class UPlayer;
class UAbilityMng;

// The application frame a stage is entered from: the application manager and the UI root with the
// popup stack. Both survive the scene load that follows.
void MakeUiFrame();
// The HUD of the loaded stage takes its links back from the stage kit's recorder.
UIG_Main* InstallStageHud();

// The real "Map01" with its HUD and the real popup templates, headless.
class HudTest : public StageTest {
protected:
    HudTest();

    // Loads the stage with its HUD and steps into the first stage level.
    void EnterStage();

    template <class T>
    T* Popup() const;
    int PopupCount() const;
    UPlayer* Player() const;
    UAbilityMng* Abilities() const;

    static qv::GameObject* Child(qv::Component* from, const std::string& path) {
        qv::Transform* t = from ? from->gameObject().transform().Find(path) : nullptr;
        return t ? &t->gameObject() : nullptr;
    }
    static std::string Label(qv::Component* from, const std::string& path) {
        qv::GameObject* object = Child(from, path);
        const qv::Text* text = object ? object->GetComponent<qv::Text>() : nullptr;
        return text ? text->text : "<none>";
    }
    static bool Shown(qv::Component* from, const std::string& path) {
        qv::GameObject* object = Child(from, path);
        return object && object->activeInHierarchy();
    }
    // Presses a button as a player's click would.
    static void Click(qv::Component* from, const std::string& path) {
        qv::GameObject* object = Child(from, path);
        ASSERT_NE(object, nullptr) << path;
        qv::Button* button = object->GetComponent<qv::Button>();
        ASSERT_NE(button, nullptr) << path;
        button->Click();
    }
    static std::string Str(const char* id);

    UIG_Main* hud = nullptr;
    UI_Manager* ui = nullptr;
};

#include "game/ui/UI_Manager.h"

template <class T>
T* HudTest::Popup() const {
    return ui ? ui->GetPopup<T>() : nullptr;
}
