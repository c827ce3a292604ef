/*
 * Takes the player from the start of the game to the lobby through a chain of steps, each started
 * by the one before. Start checks the tables, then the save folder, then the store version, and
 * the chain pauses at BeginTouch until BeginLogin is called. BeginLogin settles the terms, picks
 * the sign-in from the platform used last, and a success ends in _ToLobbyScene. Broken tables end
 * the chain at the title; the other checks let the player go on, through a message box where there
 * is something to tell. Callbacks hold a Ref to the screen and test it before use, since they may
 * run after it is gone.
 */
#include "game/screens/UIT_Main.h"

#include <charconv>
#include <chrono>
#include <climits>
#include <vector>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "game/account/FLocalSaveFile.h"
#include "game/account/UAccountData.h"
#include "game/account/UGlobalData.h"
#include "game/frame/IBGMPlayer.h"
#include "game/frame/FFunc.h"
#include "game/frame/UProjectMng.h"
#include "game/frame/assert_cs.h"
#include "game/screens/UITP_TermsAgree.h"
#include "game/services/UPlatform.h"
#include "game/tables/FText.h"
#include "game/tables/UTableManager.h"
#include "game/ui/UI_Manager.h"

QV_COMPONENT(UIT_Main) {
    t.Field("Obj_RootTouch", &UIT_Main::Obj_RootTouch)
        .Field("Obj_RootLogin_Platform", &UIT_Main::Obj_RootLogin_Platform)
        .Field("T_Version", &UIT_Main::T_Version)
        .Field("TermsAgree", &UIT_Main::TermsAgree)
        .Method("BeginLogin", &UIT_Main::BeginLogin)
        .Method("OnLogin_GPGS", &UIT_Main::OnLogin_GPGS)
        .Method("OnLogin_FaceBook", &UIT_Main::OnLogin_FaceBook)
        .Method("OnLogin_Guest", &UIT_Main::OnLogin_Guest);
}

namespace {

void SetShown(const qv::Ref<qv::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Text of nothing but blanks gives an empty view, which _Version then rejects as a part.
std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

void UIT_Main::Awake() {
    _Register();
    qv::Engine::Get().input().SetMultiTouchEnabled(false);
    // Both roots start hidden; BeginTouch and the login steps show them when their turn comes.
    SetShown(Obj_RootTouch, false);
    SetShown(Obj_RootLogin_Platform, false);
    // Loaded here because the version check, begun from Start, needs the server, the timeout and
    // the installed version.
    _Settings = FTitleSettings::Load();
    if (T_Version) T_Version->text = "v" + _Settings.AppVersion;
}

void UIT_Main::Start() {
    FBGMRoute::PlayBGM(eSOUND_BGM_TYPE::Lobby);
    if (_CheckTables()) _CheckSaveFolder();
}

bool UIT_Main::_CheckTables() {
    const UTableManager* tables = UTableManager::Inst();
    // A missing table manager counts as passed here; only a manager that reports an incomplete set
    // stops the game.
    if (!tables || tables->IsComplete()) return true;
    // Without the string table (or its row) the heading cannot be looked up; the reports are plain text.
    const std::string heading = tables->_String.IsData("T_TableBroken")
                                    ? FText::Get("T_TableBroken")
                                    : "The game data is damaged: the game cannot start.";
    const qv::Ref<UIT_Main> self(this);
    UI_Manager* ui = UI_Manager::Inst();
    if (!ui || !ui->OpenMessageBox_Str(
                   eUI_MSG_BTN_TYPE::Done, heading + "\n" + tables->FailureText(),
                   [self] {
                       if (self) self->_Quit();
                   },
                   nullptr))
        qv::Log::Error("The table failure could not be shown on screen");
    // Returned whether or not the box opened, so Start goes no further and the touch object stays
    // hidden.
    return false;
}

// Every path ends in _CheckMarketVersion: at once when the folder is good or no box can be shown,
// otherwise when the player closes the box.
void UIT_Main::_CheckSaveFolder() {
    const qv::Result<void> folder = FFunc::CheckDataFolder(FLocalSaveFile::FileIo());
    if (folder) {
        _CheckMarketVersion();
        return;
    }
    qv::Log::Error("Progress cannot be saved: " + folder.error().message);
    const qv::Ref<UIT_Main> self(this);
    UI_Manager* ui = UI_Manager::Inst();
    // The game still runs; the player knows that nothing will be kept.
    if (!ui || !ui->OpenMessageBox_Str(
                   eUI_MSG_BTN_TYPE::Done, FText::Get("T_DataFolder_Error") + "\n" + folder.error().message,
                   [self] {
                       if (self) self->_CheckMarketVersion();
                   },
                   nullptr))
        _CheckMarketVersion();
}

void UIT_Main::_CheckMarketVersion() {
    // A check still under way is stopped first, so two runs cannot both open a box or show the
    // touch.
    if (_versionCheck.IsRunning()) StopRoutine(_versionCheck);
    _versionCheck = StartRoutine(CO_CheckMarketVersion());
}

qv::Routine UIT_Main::CO_CheckMarketVersion() {
    // A build without a version server (a development build) has nothing to compare with.
    if (_Settings.VersionServer.empty()) {
        BeginTouch();
        co_return;
    }
    qv::HttpGetOptions options;
    // The setting is in seconds and the deadline in whole milliseconds: 2.5 becomes 2500.
    options.deadline = std::chrono::milliseconds(static_cast<long>(_Settings.VersionTimeoutSec * 1000.0f));
    options.maxBodyBytes = MaxVersionReplyBytes;
    const std::shared_ptr<qv::HttpRequest> request =
        qv::Engine::Get().http().Get(_Settings.VersionServer + _Settings.VersionPath, options);
    // Leaving the title (or quitting) drops the request; its worker ends on its own.
    while (!request->IsDone()) co_await qv::NextFrame{};
    const qv::HttpReply& reply = request->Reply();
    if (!reply.ok) qv::Log::Warning("Store version check failed: " + reply.error);
    const qv::Ref<UIT_Main> self(this);
    UI_Manager* ui = UI_Manager::Inst();
    // Stays null when there is nothing to ask and also when a box could not be opened; the test at
    // the end treats both alike, so the player is not left without a way on.
    UIBP_MessageBox* box = nullptr;
    switch (AnswerTo(reply, _Settings.AppVersion)) {
        case eVERSION_ANSWER::GoOn: break;
        // A failed check does not lock the player out: closing the box leads to the touch.
        case eVERSION_ANSWER::NoAnswer:
            box = ui ? ui->OpenMessageBox(
                           eUI_MSG_BTN_TYPE::Done, "T_InternetCheck",
                           [self] {
                               if (self) self->BeginTouch();
                           },
                           nullptr)
                     : nullptr;
            break;
        // Accepting opens the store page and quits; declining goes on with the installed version.
        case eVERSION_ANSWER::Update:
            box = ui ? ui->OpenMessageBox(
                           eUI_MSG_BTN_TYPE::OkCancel, "T_VerCheck",
                           [self] {
                               if (self) self->_GotoMarket();
                           },
                           [self] {
                               if (self) self->BeginTouch();
                           })
                     : nullptr;
            break;
    }
    if (!box) BeginTouch();
}

UIT_Main::eVERSION_ANSWER UIT_Main::AnswerTo(const qv::HttpReply& reply, const std::string& installedVersion) {
    // Tested before the body is read, so a failed request is told as "no answer" and is not parsed
    // as a version.
    if (!reply.ok) return eVERSION_ANSWER::NoAnswer;
    const std::int32_t installed = _Version(installedVersion);
    // Installed 1.2.3 is 10203 and offered 1.3.0 is 10300, so the update is offered; an equal or
    // older offer lets the player go on.
    const std::int32_t offered = _Version(reply.body);
    // A version that cannot be read says nothing about an update: the player goes on.
    if (installed == InvalidVersion || offered == InvalidVersion || installed >= offered) return eVERSION_ANSWER::GoOn;
    return eVERSION_ANSWER::Update;
}

std::int32_t UIT_Main::_Version(const std::string& ver) {
    std::vector<std::string_view> parts;
    std::string_view rest(ver);
    // Cuts at each dot and keeps empty pieces: "1..3" gives "1", "" and "3", and the empty one is
    // rejected below.
    while (true) {
        const auto dot = rest.find('.');
        parts.push_back(rest.substr(0, dot));
        if (dot == std::string_view::npos) break;
        rest.remove_prefix(dot + 1);
    }
    assert_cs::set(parts.size() >= 3, "version \"" + ver + "\" has not three parts");
    if (parts.size() < 3) return InvalidVersion;
    // The order of versions holds while the second and third parts stay below 100: 1.2.100 gives
    // 10300, the same as 1.3.0.
    static constexpr std::int64_t kWeights[3] = {10000, 100, 1};
    // Summed in 64 bits, because a first part that fits 32 bits can pass their limit once
    // multiplied by 10000; the range is checked after the loop.
    std::int64_t result = 0;
    for (int i = 0; i < 3; ++i) {
        // Blanks around a part are dropped, so a reply that ends in a line break still reads as a
        // version.
        const std::string_view part = Trimmed(parts[static_cast<std::size_t>(i)]);
        std::int32_t number = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), number);
        // The parse must use up the whole part, so "3b" fails although from_chars reads the 3; the
        // sign test rejects "-1", which from_chars accepts.
        const bool ok = !part.empty() && error == std::errc{} && end == part.data() + part.size() && number >= 0;
        assert_cs::set(ok, "version \"" + ver + "\" has a part that is not a number");
        if (!ok) return InvalidVersion;
        result += number * kWeights[i];
    }
    assert_cs::set(result <= INT32_MAX, "version \"" + ver + "\" is too large");
    if (result > INT32_MAX) return InvalidVersion;
    return static_cast<std::int32_t>(result);
}

// The game quits even when the page could not be opened; the log then holds its address.
void UIT_Main::_GotoMarket() {
    const std::string page = _Settings.StorePage();
    if (!qv::Engine::Get().platform().OpenURL(page)) qv::Log::Warning("The store page could not be opened: " + page);
    _Quit();
}

void UIT_Main::_Quit() {
    if (UProjectMng* mng = UProjectMng::Inst()) mng->_DoExit();
    else qv::Engine::Get().RequestQuit();
}

void UIT_Main::BeginTouch() { SetShown(Obj_RootTouch, true); }

// Runs twice on a first start: the first pass opens the terms and returns, and their OkDelegate
// calls it again with the flag set. The touch is hidden first, and is brought back on the paths
// that cannot go on.
void UIT_Main::BeginLogin() {
    SetShown(Obj_RootTouch, false);
    UGlobalData* global = UGlobalData::Inst();
    if (!global) {
        assert_cs::set(false, "UGlobalData missing in the title");
        BeginTouch();
        return;
    }
    if (!global->GetGlobalData().TermsAgree) {
        UI_Manager* ui = UI_Manager::Inst();
        UITP_TermsAgree* terms = ui ? ui->OpenPopup<UITP_TermsAgree>(TermsAgree) : nullptr;
        if (!terms) {
            // The popup's open reported why; the player can touch again.
            BeginTouch();
            return;
        }
        const qv::Ref<UIT_Main> self(this);
        terms->OkDelegate = [self] {
            if (self) self->BeginLogin();
        };
        return;
    }
    // A remembered service signs in again without asking, and a remembered guest goes straight to
    // the lobby. With no platform yet, or an unknown value, the player chooses.
    switch (global->GetGlobalData().LastPlatform) {
        case ePLATFORM::None: SetShown(Obj_RootLogin_Platform, true); break;
        case ePLATFORM::GPGS: OnLogin_GPGS(); break;
        case ePLATFORM::FaceBook: OnLogin_FaceBook(); break;
        case ePLATFORM::Guest: _ToLobbyScene(ePLATFORM::Guest); break;
        default:
            assert_cs::def(std::to_string(static_cast<int>(global->GetGlobalData().LastPlatform)));
            SetShown(Obj_RootLogin_Platform, true);
            break;
    }
}

void UIT_Main::OnLogin_GPGS() { _SignIn(&UPlatform::OnLogin_GPGS, &UIT_Main::_GPGS_Login_Success); }

void UIT_Main::OnLogin_FaceBook() { _SignIn(&UPlatform::OnLogin_FaceBook, &UIT_Main::_FaceBook_Login_Success); }

// Takes the service's login and this screen's success step as member pointers, so both services
// share the same hiding, missing-platform and failure handling. A failure shows the choice again,
// also when the sign-in was started by BeginLogin without the choice being on screen.
void UIT_Main::_SignIn(void (UPlatform::*login)(ComDelegate, ComDelegate), void (UIT_Main::*onSuccess)()) {
    SetShown(Obj_RootLogin_Platform, false);
    UPlatform* platform = UPlatform::Inst();
    if (!platform) {
        _Login_Failed();
        return;
    }
    const qv::Ref<UIT_Main> self(this);
    (platform->*login)(
        [self, onSuccess] {
            if (self) (self.get()->*onSuccess)();
        },
        [self] {
            if (self) self->_Login_Failed();
        });
}

void UIT_Main::OnLogin_Guest() {
    SetShown(Obj_RootLogin_Platform, false);
    _ToLobbyScene(ePLATFORM::Guest);
}

void UIT_Main::_GPGS_Login_Success() { _ToLobbyScene(ePLATFORM::GPGS); }

void UIT_Main::_FaceBook_Login_Success() { _ToLobbyScene(ePLATFORM::FaceBook); }

void UIT_Main::_Login_Failed() { SetShown(Obj_RootLogin_Platform, true); }

void UIT_Main::_ToLobbyScene(ePLATFORM platform) {
    if (UGlobalData* global = UGlobalData::Inst()) {
        // Saved before the scene changes; the next start reads it in BeginLogin to skip the
        // choice.
        global->GetGlobalData().LastPlatform = platform;
        global->SaveGlobalData();
    }
    // Reloaded before the lobby is opened, so the order of these two calls matters.
    if (UAccountData* account = UAccountData::Inst()) account->ReloadAccountData();
    if (UProjectMng* mng = UProjectMng::Inst()) mng->OpenScene("Lobby", false);
}
