/*
 * Receives events from animation clips and passes them on to the owning character, the combat
 * systems or the sound manager. Awake finds the character once and the handlers go through that
 * pointer. Events that name an asset look it up before use and report a wrong one through
 * assert_cs. Clips can also open sections that show or hide a child object; each stays in
 * SectionList until its end event or FinishSection undoes it.
 */
#include "game/actors/UAniEvent.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/audio/AudioClip.h"
#include "game/actors/FActorLinks.h"
#include "game/actors/FCombatLinks.h"
#include "game/actors/UCameraShakeMng.h"
#include "game/actors/UCharacter.h"
#include "game/actors/UEffect.h"
#include "game/frame/UResourcesMng.h"
#include "game/frame/USoundManager.h"
#include "game/frame/assert_cs.h"
#include "game/tables/UTableManager.h"

QV_COMPONENT(UAniEvent) {
    t.Field("Idle", &UAniEvent::Idle)
        .Field("Attack", &UAniEvent::Attack)
        .Field("Damage", &UAniEvent::Damage)
        .Field("Die", &UAniEvent::Die)
        .Method("Begin_ActiveGameObject", &UAniEvent::Begin_ActiveGameObject)
        .Method("Begin_DeactiveGameObject", &UAniEvent::Begin_DeactiveGameObject)
        .Method("End_ActiveGameObject", &UAniEvent::End_ActiveGameObject)
        .Method("End_DeactiveGameObject", &UAniEvent::End_DeactiveGameObject)
        .Method("OnAttack_Range", &UAniEvent::OnAttack_Range)
        .Method("OnAttack_Generator", &UAniEvent::OnAttack_Generator)
        .Method("OnEffect", &UAniEvent::OnEffect)
        .Method("OnAttack_Close01", &UAniEvent::OnAttack_Close01)
        .Method("OnAttack_Close02", &UAniEvent::OnAttack_Close02)
        .Method("OnAttack_Close03", &UAniEvent::OnAttack_Close03)
        .Method("OnAttack_Close04", &UAniEvent::OnAttack_Close04)
        .Method("OnAttack_Close05", &UAniEvent::OnAttack_Close05)
        .Method("OnAttack_Close06", &UAniEvent::OnAttack_Close06)
        .Method("OnAttack_Close07", &UAniEvent::OnAttack_Close07)
        .Method("OnSelfDie_HPEmpty", &UAniEvent::OnSelfDie_HPEmpty)
        .Method("OnAddBuff", &UAniEvent::OnAddBuff)
        .Method("OnApplyItemGroup", &UAniEvent::OnApplyItemGroup)
        .Method("OnPlaySound2D", &UAniEvent::OnPlaySound2D)
        .Method("OnPlaySound3D", &UAniEvent::OnPlaySound3D)
        .Method("OnPlayFSound3D", &UAniEvent::OnPlayFSound3D)
        .Method("OnCameraShake", &UAniEvent::OnCameraShake);
}

namespace {
// The type name emitter templates carry.
constexpr const char* kRemoteGeneratorType = "URemoteGenerator";

// A template's name for reports: its root's name, else the last part of its path.
std::string TemplateName(const qv::Template& tmpl, const std::string& path) {
    // The root's name is optional. Without one, a path such as "A/B/C" gives "C", and a path with
    // no slash is returned whole.
    if (tmpl.root().name) return *tmpl.root().name;
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

void UAniEvent::Awake() { Parent = gameObject().GetComponentInParent<UCharacter>(); }

std::string UAniEvent::_AniName() const {
    return Parent ? EnumName(Parent->GetCurAnimatorAni()) : EnumName(eANI::None);
}

std::string UAniEvent::_CharacterAndAni() const {
    const std::string name = Parent ? Parent->gameObject().name() : gameObject().name();
    return name + " : 애니메이션 " + _AniName();
}

void UAniEvent::OnAttack_Range(int remote_table_id) {
    if (Parent) Parent->OnAttack_Range(remote_table_id);
}

void UAniEvent::OnAttack_Generator(const std::string& templatePath) {
    UResourcesMng* resources = UResourcesMng::Inst();
    const std::shared_ptr<const qv::Template> tmpl =
        templatePath.empty() || !resources ? nullptr : resources->GetPrefab(templatePath);
    // An empty path and a missing resource manager end up here too, so an event left unset is
    // reported, whereas OnEffect passes over an empty path silently.
    if (!tmpl) {
        assert_cs::set(false, _CharacterAndAni() + " OnAttack_Generator 에 URemoteGenerator 를 연결해주세요");
        return;
    }
    if (!UResourcesMng::HasComponent(*tmpl, kRemoteGeneratorType)) {
        assert_cs::set(false, _CharacterAndAni() + " OnAttack_Generator 의 " + TemplateName(*tmpl, templatePath) +
                                  " 에 URemoteGenerator 가 존재하지 않습니다.");
        return;
    }
    if (IRemoteGenerators* generators = FCombatLinks::Get().Generators)
        generators->CreateRemoteGenerator(templatePath, Parent, Parent);
}

void UAniEvent::OnEffect(const std::string& templatePath) {
    if (templatePath.empty() || !Parent) return;
    UResourcesMng* resources = UResourcesMng::Inst();
    const std::shared_ptr<const qv::Template> tmpl = resources ? resources->GetPrefab(templatePath) : nullptr;
    if (!tmpl) {
        assert_cs::set(false, "경로 잘못 : " + templatePath);
        return;
    }
    // Checked on the template before the character is asked to play it, so the report can still
    // name the clip and the asset that do not fit together.
    if (!UResourcesMng::HasComponent(*tmpl, typeid(UEffect))) {
        assert_cs::set(false, "애니메이션 " + _AniName() + " OnEffect 의 " + TemplateName(*tmpl, templatePath) +
                                  " 에 UEffect 가 존재하지 않습니다.");
        return;
    }
    Parent->OnEffect(templatePath);
}

// The index counts from 0 while the event names count from 1: OnAttack_Close03 arrives here as 2.
void UAniEvent::_EnableAttackCollider(int index, float seconds) {
    if (Parent) Parent->SetEnableAttackCollider(index, seconds);
}

void UAniEvent::OnSelfDie_HPEmpty() {
    if (Parent) Parent->OnDie(eCAUSE_DIE::HP_Empty);
}

// The character is passed as both the receiver and the second argument, so a clip can only buff
// the character it plays on.
void UAniEvent::OnAddBuff(int buffID) {
    if (Parent) Parent->AddBuff(buffID, Parent);
}

void UAniEvent::OnApplyItemGroup(int itemGroupID) {
    const UTableManager* tables = UTableManager::Inst();
    if (!Parent || !tables) return;
    const FTable_ItemGroup::INFO* item = tables->ItemGroup.Get(itemGroupID);
    if (!item) return;
    // The row's LinkID is handed on as the buff ID. This method adds no buff itself, so without an
    // installed item side the event has no effect.
    if (IItemDisplay* items = FCombatLinks::Get().Items)
        items->OnApplyItem(item->LinkID, *Parent, eITEM_BUFF_DISPLAY::RandomDisplayNoDebuff);
}

// The event name serves only the report, telling which of the three sound events lacked its clip.
// An empty path and a failed load are reported alike.
void UAniEvent::_PlaySound(const std::string& clipPath, eSOUND_TYPE soundType, const char* event) {
    const qv::AudioClipPtr clip = clipPath.empty() ? nullptr : qv::AudioClip::Load(clipPath);
    if (!clip) {
        assert_cs::set(false, _CharacterAndAni() + " " + event + " 에 clip 을 연결해주세요");
        return;
    }
    // The sound gets this component's own transform, not the character's.
    if (USoundManager* sound = USoundManager::Inst()) sound->PlaySound(clip, soundType, &transform());
}

void UAniEvent::OnCameraShake(int index) {
    ICombatStage* stage = FCombatLinks::Get().Stage;
    if (UCameraShakeMng* shake = stage ? stage->GetCameraShakeMng() : nullptr) shake->StartCameraShake(index);
}

// Opening sets the child's active state at once and remembers how to undo it. The earlier state is
// not saved: closing an ActiveGameObject section hides the child even if it was visible before the
// section opened.
void UAniEvent::_OpenSection(const std::string& name, eSECTION_TYPE type) {
    if (!SectionList) SectionList = std::make_unique<std::vector<std::unique_ptr<FSectionBase>>>();
    // Names are looked up from the character's root, so a section can reach objects outside this
    // component's own branch; without a character the search starts here.
    qv::Transform* root = Parent ? &Parent->transform() : &transform();
    qv::Transform* child = root->Find(name);
    if (!child) assert_cs::set(false, root->gameObject().name() + " : " + name);
    std::unique_ptr<FSectionBase> section;
    if (type == eSECTION_TYPE::ActiveGameObject) section = std::make_unique<FSection_ActiveGameObject>();
    else section = std::make_unique<FSection_DeactiveGameObject>();
    // A child that was not found leaves Target empty. The section is still listed and counted, but
    // does nothing, and _CloseSection skips it, so it stays until FinishSection clears the list.
    if (child) section->Target = qv::Ref<qv::GameObject>(&child->gameObject());
    section->Possecss();
    SectionList->push_back(std::move(section));
}

void UAniEvent::_CloseSection(const std::string& name, eSECTION_TYPE type) {
    if (!SectionList) return;
    // Searched from the newest entry back, so when the same name and type were opened twice, one
    // end event closes only the later one.
    for (auto it = SectionList->rbegin(); it != SectionList->rend(); ++it) {
        FSectionBase& section = **it;
        if (section.GetSectionType() != type || !section.Target || section.Target->name() != name) continue;
        section.Unpossess();
        // A reverse iterator's base() lies one past its element, hence the step: for the last of
        // three entries, it.base() is position 3 and next(it).base() is 2, the entry itself.
        // Erasing invalidates the iterators, so the loop has to end right after.
        SectionList->erase(std::next(it).base());
        return;
    }
}

void UAniEvent::FinishSection() {
    if (!SectionList) return;
    // Order matters when sections share a target: if an ActiveGameObject section was opened first
    // and a DeactiveGameObject one second, the first hides the object, the second shows it, and it
    // ends visible. The list itself is kept for reuse.
    for (auto& section : *SectionList) section->Unpossess();
    SectionList->clear();
}
