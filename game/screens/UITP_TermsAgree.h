#pragma once
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/frame/ComDelegate.h"
#include "game/ui/UIB_Popup.h"

// The terms of use on the first run: two pages in Korean, three in English, left only by agreeing.
class UITP_TermsAgree : public UIB_Popup {
public:
    qv::Ref<qv::GameObject> Obj_RootKr;
    qv::Ref<qv::GameObject> Obj_Kr01;
    qv::Ref<qv::GameObject> Obj_Kr02;
    qv::Ref<qv::GameObject> Obj_RootEn;
    qv::Ref<qv::GameObject> Obj_En01;
    qv::Ref<qv::GameObject> Obj_En02;
    qv::Ref<qv::GameObject> Obj_En03;
    qv::Ref<qv::Text> T_Ok;
    ComDelegate OkDelegate;

    void OnAgree();
    // The close button only reminds the player that the terms must be agreed to.
    void OnClose() override;

    std::int32_t GetAgreeDepth() const { return AgreeDepth; }

protected:
    void Awake() override;

private:
    bool _IsKorean() const;
    void _Agree();
    void _SetOkText(const char* id);

    std::int32_t AgreeDepth = 0;
};
