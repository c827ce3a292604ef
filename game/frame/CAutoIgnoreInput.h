#pragma once
#include "game/frame/CAutoBase.h"

// While alive (until Dispose()), the application manager ignores input and shows its wait object.
class CAutoIgnoreInput : public CAutoBase {
public:
    CAutoIgnoreInput() { _Start(); }
    ~CAutoIgnoreInput() override { _Finalize(); }

protected:
    void OnStart() override;
    void OnEnd(bool disposing) override;
};
