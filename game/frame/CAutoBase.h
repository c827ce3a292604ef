#pragma once

// A scoped action: it starts when made and ends once, on Dispose() or else when destroyed.
// A concrete kind calls _Start() at the end of its constructor and _Finalize() in its destructor
// (its own overrides are gone by the time this base's destructor runs).
class CAutoBase {
public:
    bool CalledEndFunc = false;

    CAutoBase() = default;
    virtual ~CAutoBase() = default;
    CAutoBase(const CAutoBase&) = delete;
    CAutoBase& operator=(const CAutoBase&) = delete;

    void Dispose();

protected:
    virtual void OnStart() = 0;
    // disposing: true from Dispose(), false from finalization.
    virtual void OnEnd(bool disposing) = 0;

    void _Start() { OnStart(); }
    // Runs OnEnd(false) unless the end already ran; a failing OnEnd does not escape.
    void _Finalize() noexcept;
};
