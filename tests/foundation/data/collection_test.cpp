#include <random>
#include <set>

#include "foundation/data/set.h"
#include "support/foundation_support.h"

namespace tovi {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::EndsWith;
using Lists = PooledTest;
using Maps = PooledTest;
using Sets = PooledTest;

constexpr const char* kKeys[] = {"type", "scope", "appId", "extensionId", "data", "name", "version"};

std::string Joined(IVCIterator* iterator) {
  std::string text;
  for (const IVCType* object : Each(iterator)) text += (text.empty() ? "" : " ") + Text(object);
  return text;
}

TEST_F(Lists, AreEditedInPlaceAndClonedAsTheyStand) {
  IVCMutableList* list = MutableList::New()->AddAll(List::Of({"a"_s, "b"_s, "a"_s}))->Insert(3, "c"_s);
  const auto before = VCPtr<IVCList>::InitClone(list);
  EXPECT_TRUE(before->Equals(list));

  list->Remove(Str("a"))->Replace(0, "B"_s)->SetCount(3);
  EXPECT_THAT(Texts(list), ElementsAre("B", "c", "null"));
  EXPECT_FALSE(before->Equals(list));
  EXPECT_EQ(Joined(before->ReverseIterator()), "c a b a");
  EXPECT_EQ(before->IndexOf("a"_s, 1, 3), 2);
  EXPECT_THAT(Text(list->SetCount(1)), EndsWith("> { count = 1, values = (\r\n\t0 : B\r\n) }"));
}

TEST_F(Lists, RefuseBadArgumentsAndStayAsTheyWere) {
  IVCMutableList* list = MutableList::New()->Add("a"_s);
  IVCType* const withNull[] = {"b"_s, nullptr};
  EXPECT_THAT([&] { list->AddObjects(2, withNull); }, Raises<VCNullPtr>());
  EXPECT_THAT([&] { list->Insert(2, "b"_s); }, Raises<VCOutOfRange>());
  EXPECT_THAT([&] { list->RemoveRange(0, 2); }, Raises<VCOutOfRange>());
  EXPECT_THAT([&] { list->SetCount(-1); }, Raises<VCIllegalArgument>("size < 0"));
  EXPECT_THAT([&] { *Each<IVCNumber>(list).begin(); }, Raises<VCBadCast>());
  EXPECT_THAT(Texts(list), ElementsAre("a"));
}

TEST_F(Lists, RemoveThroughAnIterator) {
  IVCMutableList* list = "a,b,c"_s->Split(","_s);
  IVCMutableIterator* iterator = list->MutableIterator();
  EXPECT_THAT([&] { iterator->Remove(); }, Raises<VCIllegalState>("current_ == 0"));
  while (iterator->HasNext()) {
    if (!iterator->Next()->Equals("b"_s)) iterator->Remove();
  }
  EXPECT_THAT(Texts(list), ElementsAre("b"));
  EXPECT_THAT([&] { iterator->Next(); }, Raises<VCIllegalState>("current_ == list_->Count()"));
}

TEST_F(Lists, ContainersGiveBackWhatTheyLetGoAtOnce) {
  const VCPtr<IVCNumber> object = Int::CreateRef(100);
  IVCMutableList* list = MutableList::New()->Add(object)->Add(object)->Add("a"_s);
  IVCMutableMap* map = MutableMap::New()->Set(object, object)->Set("a"_s, object);
  IVCMutableSet* set = MutableSet::New();
  set->Add(object);
  EXPECT_EQ(IVCType::RetainCount(object), 7);

  list->Replace(0, "a"_s)->RemoveRange(1, 1);
  map->Remove(object)->Set("a"_s, "b"_s);
  set->Remove(object);
  EXPECT_EQ(IVCType::RetainCount(object), 1);
}

TEST_F(Maps, IterateInAnOrderThatCapacityAndInsertionsFix) {
  const struct {
    int capacity, keys;
    const char* order;
  } cases[] = {
      {0, 6, "name extensionId data appId type scope"},
      {0, 7, "version type extensionId name data appId scope"},
      {7, 7, "version type name extensionId data appId scope"},
  };
  for (const auto& [capacity, keys, order] : cases) {
    IVCMutableMap* map = MutableMap::New(capacity);
    for (int i = 0; i < keys; ++i) map->Set(Str(kKeys[i]), nullptr);
    EXPECT_EQ(Joined(map->KeyIterator()), order);
  }
}

TEST_F(Maps, AddReplaceAndSetDifferInWhenTheyAct) {
  IVCMutableString* key = "a"_s->MutableCopy();
  IVCMutableMap* map = MutableMap::New()->Add(key, "1"_s)->Add("a"_s, "2"_s)->Replace("b"_s, "3"_s);
  key->Append("changed"_s);
  EXPECT_THAT(Text(map), EndsWith("> { count = 1, pairs = (\r\n\ta = 1\r\n) }"));

  map->Replace("a"_s, "4"_s)->Set("b"_s, "5"_s)->Set("c"_s, "6"_s)->Remove("c"_s);
  EXPECT_TRUE(map->Equals(Map::NewWithKeysAndValues(
      {{"a"_s, "4"_s}, {"a"_s, "second"_s}, {"b"_s, "5"_s}, {"c"_s, nullptr}, {"d"_s, "after the end"_s}})));
  EXPECT_THAT([&] { map->RemoveAll()->EntryIterator()->Next(); }, Raises<VCIllegalState>("Iterator at end"));
}

TEST_F(Maps, TellApartKeysThatShareTheirEnds) {
  IVCMutableMap* map = MutableMap::New();
  const auto key = [](int i) { return Str("12345678-" + std::to_string(100 + i) + "-12345678"); };
  for (int i = 0; i < 40; ++i) map->Set(key(i), Int::ValueOf(i));
  for (int i = 0; i < 40; ++i) EXPECT_TRUE(map->Get(key(i)->MutableCopy())->Equals(Int::ValueOf(i))) << i;
  EXPECT_FALSE(map->ContainsKey(key(40)));
  EXPECT_EQ(map->Count(), 40);
}

TEST_F(Maps, CopeWithNullValues) {
  IVCMutableMap* map = MutableMap::New()->Set("a"_s, nullptr)->Set("b"_s, "x"_s);
  EXPECT_TRUE(map->ContainsValue(nullptr) && map->ContainsValue("x"_s) && !map->ContainsValue("y"_s));
  EXPECT_TRUE(map->Equals(VCPtr<IVCMap>::InitClone(map).get()));
  EXPECT_FALSE(map->Equals(MutableMap::New()->Set("a"_s, "x"_s)->Set("b"_s, "x"_s)));
  EXPECT_FALSE(map->Equals(MutableMap::New()->Set("c"_s, nullptr)->Set("b"_s, "x"_s)));
}

TEST_F(Sets, IterateInSlotOrderAndKeepOneOfEqualElements) {
  IVCMutableSet* set = MutableSet::New();
  for (const char* key : kKeys) set->Add(Str(key));
  EXPECT_EQ(Joined(set->Iterator()), "appId extensionId data scope version type name");

  IVCString* equal = Str("type");
  EXPECT_NE(set->Add(equal), equal);
  EXPECT_EQ(set->Replace(equal), equal);
  EXPECT_EQ(set->Replace("absent"_s), nullptr);
  EXPECT_EQ(set->Count(), 7);
}

TEST_F(Sets, AgreeWithAModelThroughAnyNumberOfAdditionsAndRemovals) {
  std::mt19937 random(1);
  for (const std::size_t size : {0, 1, 2, 20, 100}) {
    IVCMutableSet* set = MutableSet::New();
    std::set<int> model;
    for (int step = 0; step < 3000; ++step) {
      const int value = random() % 100000;
      set->Add(Int::ValueOf(value));
      model.insert(value);
      if (model.size() <= size) continue;
      const auto victim = model.extract(std::next(model.begin(), random() % model.size()));
      ASSERT_TRUE(set->Remove(Int::ValueOf(victim.value())));
    }
    const auto copy = VCPtr<IVCSet>::InitClone(set);
    std::set<int> found;
    for (IVCNumber* number : Each<IVCNumber>(copy)) found.insert(number->IntValue());
    EXPECT_EQ(found, model);
    EXPECT_TRUE(copy->Equals(set));
    EXPECT_FALSE(copy->Contains(Int::ValueOf(-1)));
  }
}

}  // namespace
}  // namespace tovi
