#pragma once
#include <memory>

// The phone's side of hiding the navigation bar: the current activity, its window and the
// window's decor view, and a call handed to the activity's UI thread. Only Android has one.
class ISystemUIHost {
public:
    using Handle = void*;
    virtual ~ISystemUIHost() = default;
    virtual Handle CurrentActivity() = 0;
    virtual Handle WindowOf(Handle activity) = 0;
    virtual Handle DecorViewOf(Handle window) = 0;
    // Runs view.setSystemUiVisibility(flags) on the activity's UI thread; does not wait for it.
    virtual void RunSetSystemUiVisibility(Handle activity, Handle view, int flags) = 0;
};

// Hides the system navigation bar (immersive sticky full screen); nothing happens without a host.
class DisableSystemUI {
public:
    static constexpr int SYSTEM_UI_FLAG_LAYOUT_STABLE = 256;
    static constexpr int SYSTEM_UI_FLAG_LAYOUT_HIDE_NAVIGATION = 512;
    static constexpr int SYSTEM_UI_FLAG_LAYOUT_FULLSCREEN = 1024;
    static constexpr int SYSTEM_UI_FLAG_HIDE_NAVIGATION = 2;
    static constexpr int SYSTEM_UI_FLAG_FULLSCREEN = 4;
    static constexpr int SYSTEM_UI_FLAG_IMMERSIVE = 2048;
    static constexpr int SYSTEM_UI_FLAG_IMMERSIVE_STICKY = 4096;
    static constexpr int HiddenNavigationFlags = SYSTEM_UI_FLAG_LAYOUT_STABLE | SYSTEM_UI_FLAG_LAYOUT_HIDE_NAVIGATION |
                                                 SYSTEM_UI_FLAG_LAYOUT_FULLSCREEN | SYSTEM_UI_FLAG_HIDE_NAVIGATION |
                                                 SYSTEM_UI_FLAG_FULLSCREEN | SYSTEM_UI_FLAG_IMMERSIVE_STICKY;

    // The last looked-up activity, window and view, replaced on every call.
    static inline ISystemUIHost::Handle activityInstance = nullptr;
    static inline ISystemUIHost::Handle windowInstance = nullptr;
    static inline ISystemUIHost::Handle viewInstance = nullptr;

    static void DisableNavUI();

    // The Android program installs its host at start-up; none elsewhere.
    static void SetHost(std::shared_ptr<ISystemUIHost> host);

private:
    static inline std::shared_ptr<ISystemUIHost> _host;
};
