#pragma once
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/assets/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/Selectable.h"
#include "game/frame/Constant.h"
#include "game/account/UAccountData.h"
#include "game/tables/UTableManager.h"
#include "game/ui/UIBP_MessageBox.h"
#include "tests/game/frame/SceneFlowTest.h"

// A save folder of the test's own, in place before any scene loads and gone after the engine.
struct UiSaveFolder {
    UiSaveFolder() {
        static std::atomic<int> serial{0};
        folder = std::filesystem::temp_directory_path() /
                 ("qv_ui_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
        std::filesystem::create_directories(folder);
        Constant::SetDataFolder(folder);
    }
    ~UiSaveFolder() {
        Constant::SetDataFolder({});
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
};

// The real title scene (application manager, UI root, tables, account, sounds) with the saves in a
// folder of their own.
class UiTest : private UiSaveFolder, public SceneFlowTest {
protected:
    using UiSaveFolder::folder;

    void SetUp() override {
        Frame();
        UntilFadeDone();
    }

    // A template given as JSON text, kept alive by the test.
    const qv::Template* Parse(const std::string& json) {
        std::unique_ptr<qv::Template> parsed;
        EXPECT_TRUE(qv::ParseTemplate(json, "inline", parsed));
        parsed_.push_back(std::move(parsed));
        return parsed_.back().get();
    }

    static qv::GameObject* Child(qv::GameObject* from, const std::string& path) {
        qv::Transform* t = from->transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }
    static qv::GameObject* Child(qv::Component* from, const std::string& path) {
        return Child(&from->gameObject(), path);
    }
    template <class From>
    static bool Shown(From* from, const std::string& path) {
        qv::GameObject* object = Child(from, path);
        return object && object->activeInHierarchy();
    }
    // Presses a button of the popup as a player's click would.
    template <class From>
    static void Click(From* from, const std::string& path) {
        qv::GameObject* object = Child(from, path);
        ASSERT_NE(object, nullptr) << path;
        qv::Button* button = object->GetComponent<qv::Button>();
        ASSERT_NE(button, nullptr) << path;
        button->Click();
    }
    template <class From>
    static std::string Label(From* from, const std::string& path) {
        qv::GameObject* object = Child(from, path);
        qv::Text* text = object ? object->GetComponent<qv::Text>() : nullptr;
        return text ? text->text : "<none>";
    }
    std::string Str(const char* id) { return *UTableManager::Inst()->_String.Get(id); }

private:
    std::vector<std::unique_ptr<qv::Template>> parsed_;
};
