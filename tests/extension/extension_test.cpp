/*
 * Checks what Extension::Create demands of its values and that the extension made from them is
 * independent and fixed. RequiredValues gives a set that is just complete, and each test alters it
 * or adds to it.
 */
#include "extension/extension.h"

#include "support/foundation_support.h"

namespace tovi::extension {
namespace {

using namespace test;
using Extensions = PooledTest;

Extension::Values RequiredValues() {
  Extension::Values values;
  // The members share one string, but each has its own reference, so resetting one leaves the
  // others set.
  values.basePath = values.bundleId = values.id = values.mainPath = values.type = Str("x");
  values.bundleVersion = ParseVersion(Str("1"));
  return values;
}

TEST_F(Extensions, NeedTheirRequiredValues) {
  using Values = Extension::Values;
  // Each round starts from a complete set and clears one member, so the exception can only come
  // from that one.
  for (auto member : {&Values::basePath, &Values::bundleId, &Values::id, &Values::mainPath, &Values::type}) {
    Values values = RequiredValues();
    (values.*member).Reset();
    EXPECT_THAT([&] { Extension::Create(values); }, Raises<VCNullPtr>());
  }
}

TEST_F(Extensions, DoNotChangeWithTheValuesTheyWereMadeFrom) {
  IVCMutableString* menu = Str("Menu")->MutableCopy();
  IVCMutableList* events = MutableList::New()->Add(Str("event"));
  Extension::Values values = RequiredValues();
  values.menu = menu;
  values.startOnEvents = events;
  const IExtension* extension = Extension::Create(values);

  // An extension that had kept the mutable objects themselves would now show an empty menu and no
  // events.
  menu->Clear();
  events->SetCount(0);
  EXPECT_EQ(Text(extension->GetMenu()), "Menu");
  EXPECT_THAT(Texts(extension->GetStartOnEvents()), testing::ElementsAre("event"));
}

TEST_F(Extensions, RefuseUnknownKindsOfIconAndData) {
  const IExtension* extension = Extension::Create(RequiredValues());
  // The cast makes a value outside the known kinds, which has to raise an exception rather than
  // return a path.
  EXPECT_THAT([&] { extension->GetIconPath(IExtension::IconType{5}); },
              Raises<VCIllegalArgument>("Unrecognized icon type"));
  EXPECT_THAT([&] { extension->GetExtensionData(IExtension::ExtensionDataType{2}); },
              Raises<VCIllegalArgument>("Unknow ExtensionDataType: 2"));
}

}  // namespace
}  // namespace tovi::extension
