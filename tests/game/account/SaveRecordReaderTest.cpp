/*
 * Serialises a good account with ToNrbf, damages the record in memory in one way per case, and
 * checks that FromNrbf refuses it with a message that names the place of the damage.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/account/FAccountData.h"

namespace {

// What a damaged account record is reported as: the class and member that failed, and for a record in
// a list, the list it sits in.
TEST(SaveRecordReader, AProblemNamesTheRecordAndTheMemberItIsIn) {
    // Type and value are changed together, so the member is a consistent string that merely does
    // not fit the field it is read into.
    const auto textAt = [](qv::nrbf::Object& object, std::size_t member) {
        object.Members()[member].type = qv::nrbf::TypeInfo::String();
        object.Members()[member].value = std::string("fifty");
    };
    struct Case {
        std::function<void(qv::nrbf::ObjectRef&)> damage;
        std::string reported;
    };
    const Case cases[] = {
        {[&](qv::nrbf::ObjectRef& record) { textAt(*record, 2); }, "FAccountData.Play"},
        {[&](qv::nrbf::ObjectRef& record) { textAt(*record->GetObjectList("CharacterDataList")->back(), 2); },
         "FAccountData.CharacterDataList: FCharacterData.Level_StatHP"},
        {[](qv::nrbf::ObjectRef& record) { record = qv::nrbf::Object::Make("FGlobalData"); },
         "holds a FGlobalData where a FAccountData belongs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reported);
        FAccountData account;
        account.CharacterDataList = {FCharacterData{.CharacterTableID = 1}, FCharacterData{.CharacterTableID = 2}};
        // Built anew for each case, since the damage is done in place.
        qv::nrbf::ObjectRef record = account.ToNrbf();
        c.damage(record);
        const auto read = FAccountData::FromNrbf(*record);
        // Leaves the test on an unexpected success, because there is no error to read from then
        // on.
        ASSERT_FALSE(read);
        EXPECT_NE(read.error().message.find(c.reported), std::string::npos) << read.error().message;
    }
}

}  // namespace
