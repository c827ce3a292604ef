#include "game/actors/UAniEvent.h"

#include "engine/assets/TypeRegistry.h"
#include "game/actors/UCharacter.h"
#include "game/frame/assert_cs.h"

QV_COMPONENT(UAniEvent) {
    t.Field("Idle", &UAniEvent::Idle)
        .Field("Attack", &UAniEvent::Attack)
        .Field("Damage", &UAniEvent::Damage)
        .Field("Die", &UAniEvent::Die)
        .Method("Begin_ActiveGameObject", &UAniEvent::Begin_ActiveGameObject)
        .Method("Begin_DeactiveGameObject", &UAniEvent::Begin_DeactiveGameObject)
        .Method("End_ActiveGameObject", &UAniEvent::End_ActiveGameObject)
        .Method("End_DeactiveGameObject", &UAniEvent::End_DeactiveGameObject);
}

void UAniEvent::Awake() { Parent = gameObject().GetComponentInParent<UCharacter>(); }

void UAniEvent::_OpenSection(const std::string& name, eSECTION_TYPE type) {
    if (!SectionList) SectionList = std::make_unique<std::vector<std::unique_ptr<FSectionBase>>>();
    qv::Transform* root = Parent ? &Parent->transform() : &transform();
    qv::Transform* child = root->Find(name);
    assert_cs::set(child, root->gameObject().name() + " : " + name);
    std::unique_ptr<FSectionBase> section;
    if (type == eSECTION_TYPE::ActiveGameObject)
        section = std::make_unique<FSection_ActiveGameObject>();
    else
        section = std::make_unique<FSection_DeactiveGameObject>();
    if (child) section->Target = qv::Ref<qv::GameObject>(&child->gameObject());
    section->Possecss();
    SectionList->push_back(std::move(section));
}

void UAniEvent::_CloseSection(const std::string& name, eSECTION_TYPE type) {
    if (!SectionList) return;
    for (auto it = SectionList->rbegin(); it != SectionList->rend(); ++it) {
        FSectionBase& section = **it;
        if (section.GetSectionType() != type || !section.Target || section.Target->name() != name) continue;
        section.Unpossess();
        SectionList->erase(std::next(it).base());
        return;
    }
}

void UAniEvent::FinishSection() {
    if (!SectionList) return;
    for (auto& section : *SectionList) section->Unpossess();
    SectionList->clear();
}
