/*
 * Checks the typed getters and the list helpers on objects in memory, without serializing them.
 * Account builds one object whose members provoke the getter errors, and ErrorOf turns a result
 * into text so that whole messages can be compared. The list tests look at the members behind a
 * list, _items, _size and _version, first as MakeList fills them and then with broken contents
 * given to ReadList.
 */
#include <gtest/gtest.h>

#include "engine/persist/NrbfList.h"
#include "tests/engine/persist/NrbfTestBytes.h"

using namespace qv::nrbf;

namespace {

ObjectRef Account() {
    const std::string library(kGameLibrary);
    ObjectRef account = Object::Make("FAccountData", library);
    // The 500 in Gold would fit into Int32, so its error shows that getters go by the stored type
    // and not by the value.
    account->Add("Gold", std::int64_t{500})
        .Add("Play", 50)
        .Add("LastID", TypeInfo::String(), Value())
        .Add("Platform", MakeEnum("ePLATFORM", library, 3))
        .Add("Coupons", MakeList(StringList({"A", "B"})))
        .Add("Mixed", MakeList(List{TypeInfo::Object(), {Value("a"), Value(std::int32_t{1})}}));
    return account;
}

template <class T>
std::string ErrorOf(const qv::Result<T>& result) {
    // Success gives a fixed text that matches none of the expected messages, so a getter that
    // wrongly succeeds is reported.
    return result ? "(no error)" : result.error().message;
}

}  // namespace

TEST(NrbfObject, GettersNameTheMemberAndTheProblem) {
    const ObjectRef account = Account();
    const Object& o = *account;
    struct Case {
        const char* name;
        std::string actual;
        const char* expected;
    };
    // Messages start with class and member, and typed list getters add the index of the wrong
    // element. In Mixed, element 0 is a string and passes, so the Int32 at [1] is named.
    const Case cases[] = {
        {"missing member", ErrorOf(o.GetInt32("Cristal")), "FAccountData.Cristal is missing"},
        {"narrower integer", ErrorOf(o.GetInt32("Gold")), "FAccountData.Gold is Int64, not Int32"},
        {"null string", ErrorOf(o.GetString("LastID")), "FAccountData.LastID is null, not a string"},
        {"enum read as number", ErrorOf(o.GetInt32("Platform")),
         "FAccountData.Platform is an object ePLATFORM, not Int32"},
        {"number read as enum", ErrorOf(o.GetEnum("Play")), "FAccountData.Play is Int32, not an enumeration value"},
        {"number read as list", ErrorOf(o.GetList("Play")), "FAccountData.Play is Int32, not an object"},
        {"enum read as list", ErrorOf(o.GetList("Platform")), "FAccountData.Platform is ePLATFORM, not a list"},
        {"wrong element type", ErrorOf(o.GetInt32List("Coupons")), "FAccountData.Coupons [0] is a string, not Int32"},
        {"mixed elements", ErrorOf(o.GetStringList("Mixed")), "FAccountData.Mixed [1] is Int32, not a string"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
}

TEST(NrbfObject, ListsBuiltLikeDotNetGrowth) {
    // Five elements need eight slots, as capacity goes from 0 to 4 and then doubles. Unused slots
    // hold zero, and the version counts one change per added element.
    const ObjectRef list = MakeList(Int32List({7, 8, 9, 10, 11}));
    EXPECT_EQ(list->ClassName(),
              "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
              "PublicKeyToken=b77a5c561934e089]]");
    EXPECT_TRUE(list->Library().empty());
    const ArrayRef items = *list->GetArray("_items");
    ASSERT_EQ(items->items.size(), 8u);
    EXPECT_EQ(*items->items[7].AsInt32(), 0);
    EXPECT_EQ(*list->GetInt32("_size"), 5);
    EXPECT_EQ(*list->GetInt32("_version"), 5);
    EXPECT_EQ(list->Find("_items")->type, TypeInfo::PrimitiveArray(PrimitiveType::Int32));

    // Even an empty list keeps its element type: the array type is the class name plus "[]" in the
    // same library.
    const ObjectRef characters = MakeList(ObjectList("FCharacterData", "Lib", {}));
    EXPECT_EQ(characters->Find("_items")->type, TypeInfo::Class("FCharacterData[]", "Lib"));
    EXPECT_EQ(characters->ClassName(), "System.Collections.Generic.List`1[[FCharacterData, Lib]]");
}

TEST(NrbfObject, ReadListRejectsInconsistentLists) {
    ObjectRef list = MakeList(Int32List({1, 2}));
    // Index 1 is _size. Two elements occupy an array of four slots, so a size of 9 reaches past
    // its end.
    list->Members()[1].value = std::int32_t{9};
    EXPECT_EQ(ErrorOf(ReadList(*list)), "holds a size of 9 for 4 slots");

    ObjectRef noVersion = Object::Make(ListClassName(TypeInfo::String()));
    // Size 0 agrees with the empty array, which leaves the missing _version as the thing to
    // report.
    noVersion->Add("_items", Array::Make(TypeInfo::String())).Add("_size", 0);
    EXPECT_NE(ErrorOf(ReadList(*noVersion)).find("_version is missing"), std::string::npos);
}
