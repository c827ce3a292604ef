#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/net/HttpClient.h"
#include "engine/ui/Text.h"
#include "game/account/AccountEnums.h"
#include "game/frame/ComDelegate.h"
#include "game/frame/FUIPrefabPath.h"
#include "game/frame/USingleton.h"
#include "game/screens/FTitleSettings.h"

// The title screen: the version, the store-version check, the touch to start, the terms on the
// first run, the sign-in and the way into the lobby.
class UPlatform;

class UIT_Main : public USingleton<UIT_Main> {
public:
    static constexpr std::int32_t InvalidVersion = -1;
    // A version text is a few bytes; anything longer is not one.
    static constexpr std::size_t MaxVersionReplyBytes = 64;

    qv::Ref<qv::GameObject> Obj_RootTouch;
    qv::Ref<qv::GameObject> Obj_RootLogin_Platform;
    qv::Ref<qv::Text> T_Version;
    FUIPrefabPath TermsAgree;

    void BeginTouch();
    void BeginLogin();
    void OnLogin_GPGS();
    void OnLogin_FaceBook();
    void OnLogin_Guest();
    // Runs the store-version check again.
    void _CheckMarketVersion();

    enum class eVERSION_ANSWER { GoOn, NoAnswer, Update };
    // What the title does with the store's reply: go on to the touch, tell that the check got no
    // answer, or offer the update.
    static eVERSION_ANSWER AnswerTo(const qv::HttpReply& reply, const std::string& installedVersion);

    // "a.b.c" as a × 10000 + b × 100 + c; parts beyond the third are ignored. InvalidVersion
    // (after a report) for fewer than three parts or a part that is not a decimal integer.
    static std::int32_t _Version(const std::string& ver);

    const FTitleSettings& GetSettings() const { return _Settings; }

protected:
    void Awake() override;
    void Start() override;

private:
    void _GPGS_Login_Success();
    void _FaceBook_Login_Success();
    void _Login_Failed();
    // Hides the choice and signs in through one of the platform's services.
    void _SignIn(void (UPlatform::*login)(ComDelegate, ComDelegate), void (UIT_Main::*onSuccess)());
    void _ToLobbyScene(ePLATFORM platform);
    void _GotoMarket();
    void _Quit();
    // An incomplete table set stops the game at the title with the failure on screen; false then.
    bool _CheckTables();
    // A save folder that cannot be written is told before the game goes on to the version check.
    void _CheckSaveFolder();
    qv::Routine CO_CheckMarketVersion();

    FTitleSettings _Settings;
    qv::RoutineHandle _versionCheck;
};
