#pragma once
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// Every text on screen that needs more room than its box gives (a line too wide for a label that
// does not wrap, or more lines than fit), as "path: text (needs W×H, has w×h)".
inline std::vector<std::string> TextsThatSpill() {
    std::vector<std::string> spills;
    qv::Engine& engine = qv::Engine::Get();
    const auto check = [&](qv::GameObject& root) {
        for (qv::Text* text : root.GetComponentsInChildren<qv::Text>()) {
            qv::GameObject& object = text->gameObject();
            const qv::RectTransform* rt = object.GetComponent<qv::RectTransform>();
            const qv::Canvas* canvas = qv::Canvas::RootOf(object);
            if (!rt || !canvas || !text->enabled() || text->text.empty() || text->color.a <= 0) continue;
            const qv::PixelRect r = rt->ScreenRect();
            const float scale = rt->ScreenScale();
            const float width = r.width / scale, height = r.height / scale;
            const qv::Vec2 needs = text->PreferredSize(text->wrap ? width : 0);
            // A pixel of slack for rounding; a line's height may fill its box.
            if (needs.x <= width + 1 && needs.y <= height + 1) continue;
            std::string path = object.name();
            for (qv::Transform* t = object.transform().parent(); t; t = t->parent())
                path = t->gameObject().name() + "/" + path;
            spills.push_back(path + ": \"" + text->text + "\" (needs " + std::to_string(std::lround(needs.x)) + "x" +
                             std::to_string(std::lround(needs.y)) + ", has " + std::to_string(std::lround(width)) +
                             "x" + std::to_string(std::lround(height)) + ")");
        }
    };
    for (qv::GameObject* root : engine.scenes().RootObjects(engine.scenes().activeScene())) check(*root);
    for (qv::GameObject* root : engine.scenes().RootObjects(engine.scenes().persistentScene())) check(*root);
    return spills;
}
