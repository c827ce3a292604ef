#pragma once
#include <string>

// The player of this computer, as the desktop's local services sign them in.
class FLocalProfile {
public:
    // The login name of the system user; "Player" when the system has none.
    static std::string Name();
};
