#pragma once
#include <string>

#include "engine/core/Component.h"

// A label whose text comes from the string table, in the language of the moment it is created.
class ULocalize : public qv::Component {
public:
    std::string TableID;

protected:
    void Awake() override;
};
