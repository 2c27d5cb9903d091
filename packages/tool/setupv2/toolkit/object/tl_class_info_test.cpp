/*
 * Tests type codes, records, the registry's first-wins rules, isA and inherits, and creation by
 * name. A small test class tree (one abstract base, two derived classes, two classes sharing one
 * code, two same-named classes in separate namespaces, and one with no default constructor) gives
 * each rule a known case. Records are made by the first staticClassInfo() call, so the order of
 * those calls decides which record keeps a shared key.
 */
#include "toolkit/object/tl_class_info.h"

#include <gtest/gtest.h>

#include <memory>

#include "toolkit/object/tl_event_handler.h"
#include "toolkit/object/tl_rtti_object.h"
#include "toolkit/object/tl_timer.h"

// A small class tree of its own: Shape <- Circle, Shape <- Square; two
// check boxes that share one code, as the installer's and the toolkit's do;
// two records that share one name.
class TestShape : public TlRttiObject {
  TL_OBJECT(TestShape)
 public:
  // Pure virtual, so the base can only be defined without a factory.
  virtual int corners() const = 0;
};
class TestCircle : public TestShape {
  TL_OBJECT(TestCircle)
 public:
  int corners() const override { return 0; }
};
class TestSquare : public TestShape {
  TL_OBJECT(TestSquare)
 public:
  int corners() const override { return 4; }
};
class TestToolkitCheck : public TlRttiObject {
  TL_OBJECT(TestToolkitCheck)
};
class TestInstallerCheck : public TlRttiObject {
  TL_OBJECT(TestInstallerCheck)
};
class TestNoDefault : public TlRttiObject {
  TL_OBJECT(TestNoDefault)
 public:
  // With no default constructor, the default-constructing factory could not compile, so this class
  // is defined as abstract.
  explicit TestNoDefault(int) {}
};
namespace first {
class TestSameName : public TlRttiObject {
  TL_OBJECT(TestSameName)
};
}  // namespace first
namespace second {
class TestSameName : public TlRttiObject {
  TL_OBJECT(TestSameName)
};
}  // namespace second

TL_DEFINE_ABSTRACT_CLASS(TestShape, TlRttiObject, tlTypeCode("TSHP"))
TL_DEFINE_CLASS(TestCircle, TestShape, tlTypeCode("TCIR"))
TL_DEFINE_CLASS(TestSquare, TestShape, 0)
TL_DEFINE_CLASS(TestToolkitCheck, TlRttiObject, tlTypeCode("TCBX"))
TL_DEFINE_CLASS(TestInstallerCheck, TlRttiObject, tlTypeCode("TCBX"))
TL_DEFINE_ABSTRACT_CLASS(TestNoDefault, TlRttiObject, 0)
namespace first {
TL_DEFINE_CLASS(TestSameName, TlRttiObject, tlTypeCode("TSN1"))
}
namespace second {
// The stringized class name leaves out the namespace, so both records carry the same name.
TL_DEFINE_CLASS(TestSameName, TlRttiObject, tlTypeCode("TSN2"))
}
// Made before main: found by name without anyone asking for it first.
TL_REGISTER_CLASS(TestCircle)

namespace {

TEST(TlClassInfoTest, TypeCodesPackBigEndian) {
  EXPECT_EQ(tlTypeCode("ITEM"), 0x4954454Du);
  EXPECT_EQ(tlTypeCode("TROT"), TlRttiObject::staticClassInfo()->typeId());
  EXPECT_EQ(tlTypeCode("TIMR"), TlTimer::staticClassInfo()->typeId());
}

TEST(TlClassInfoTest, RecordsDescribeTheirClass) {
  const TlClassInfo* circle = TestCircle::staticClassInfo();
  EXPECT_EQ(circle->name(), TlString(KW("TestCircle")));
  EXPECT_EQ(circle->parent(), TestShape::staticClassInfo());
  EXPECT_EQ(circle->instanceSize(), sizeof(TestCircle));
  EXPECT_EQ(TlRttiObject::staticClassInfo()->parent(), nullptr);
  // One record per class, whichever way it is asked for.
  TestCircle c;
  EXPECT_EQ(c.classInfo(), circle);
  // The virtual classInfo() returns the same record through a base reference.
  EXPECT_EQ(static_cast<TlRttiObject&>(c).classInfo(), circle);
}

TEST(TlClassInfoTest, RegistryFindsByNameAndIdWithFirstRecordWinningASharedId) {
  TlClassRegistry& registry = TlClassRegistry::instance();
  // Order matters: the toolkit's check box is made first.
  const TlClassInfo* toolkitCheck = TestToolkitCheck::staticClassInfo();
  // Made after the toolkit check box, so its 'TCBX' id is already taken and it is entered under
  // neither key.
  const TlClassInfo* installerCheck = TestInstallerCheck::staticClassInfo();
  const TlClassInfo* firstSame = first::TestSameName::staticClassInfo();
  // Its name is taken by the first record, so nothing is entered and 'TSN2' stays unknown.
  const TlClassInfo* secondSame = second::TestSameName::staticClassInfo();
  const TlClassInfo* square = TestSquare::staticClassInfo();

  struct Case {
    const char* name;
    const TlClassInfo* byName;
    std::uint32_t id;
    const TlClassInfo* byId;
  } cases[] = {
      {"TestCircle", TestCircle::staticClassInfo(), tlTypeCode("TCIR"), TestCircle::staticClassInfo()},
      {"TestToolkitCheck", toolkitCheck, tlTypeCode("TCBX"), toolkitCheck},
      // Shares 'TCBX' with a record made earlier: entered under neither key.
      {"TestInstallerCheck", nullptr, tlTypeCode("TCBX"), toolkitCheck},
      // Shares a name: the first keeps it; the second's id is not entered.
      {"TestSameName", firstSame, tlTypeCode("TSN1"), firstSame},
      {"TestSameName", firstSame, tlTypeCode("TSN2"), nullptr},
      {"TestSquare", square, square->typeId(), square},
      {"TlEventHandler", TlEventHandler::staticClassInfo(), tlTypeCode("EHER"), TlEventHandler::staticClassInfo()},
      {"NoSuchClass", nullptr, 0xFFFFFFF0u, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case checks the name and the id separately, since a losing record may be missing under
    // one key while another record holds it.
    EXPECT_EQ(registry.findByName(c.name), c.byName);
    EXPECT_EQ(registry.findById(c.id), c.byId);
  }
  // The losers still work through their records.
  TestInstallerCheck box;
  EXPECT_TRUE(box.isA(installerCheck));
  // isA compares records, not ids, so the shared code does not make the two check boxes match.
  EXPECT_FALSE(box.isA(toolkitCheck));
  EXPECT_NE(secondSame, firstSame);
  // Registering again changes nothing.
  EXPECT_FALSE(registry.registerClass(installerCheck, installerCheck->name(), installerCheck->typeId()));
  EXPECT_EQ(registry.findById(tlTypeCode("TCBX")), toolkitCheck);
}

TEST(TlClassInfoTest, AutomaticIdsAreDistinctAndSmall) {
  const TlClassInfo* square = TestSquare::staticClassInfo();
  const TlClassInfo* noDefault = TestNoDefault::staticClassInfo();
  EXPECT_NE(square->typeId(), noDefault->typeId());
  EXPECT_GE(square->typeId(), 1u);
  EXPECT_LT(square->typeId(), 0x10000u);
  // An automatic id is unique when taken, so this abstract record is found by it.
  EXPECT_EQ(TlClassRegistry::instance().findById(noDefault->typeId()), noDefault);
}

TEST(TlClassInfoTest, IsAAgainstOwnClassBaseRootAndSibling) {
  TestCircle circle;
  const TlRttiObject& object = circle;
  struct Case {
    const char* what;
    const TlClassInfo* info;
    bool expected;
  } cases[] = {
      {"own class", TestCircle::staticClassInfo(), true},
      {"base", TestShape::staticClassInfo(), true},
      {"root", TlRttiObject::staticClassInfo(), true},
      {"sibling", TestSquare::staticClassInfo(), false},
      {"unrelated", TlTimer::staticClassInfo(), false},
      {"null", nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(object.isA(c.info), c.expected);
    // Lookup by name must agree with lookup by record; the null case has no name to try.
    if (c.info != nullptr) EXPECT_EQ(object.inherits(c.info->name()), c.expected);
  }
  EXPECT_FALSE(object.inherits("NoSuchClass"));
  // The cast succeeds for a base of the object's class and gives null for a sibling class.
  EXPECT_EQ(tlObjectCast<TestShape>(static_cast<TlRttiObject*>(&circle)), &circle);
  EXPECT_EQ(tlObjectCast<TestSquare>(static_cast<TlRttiObject*>(&circle)), nullptr);
}

TEST(TlClassInfoTest, CreationByNameUsesTheFactory) {
  TlClassRegistry& registry = TlClassRegistry::instance();
  std::unique_ptr<TlRttiObject> made(registry.create("TestCircle"));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->classInfo(), TestCircle::staticClassInfo());
  // The factory made a real TestCircle, so its override answers.
  EXPECT_EQ(static_cast<TestShape*>(made.get())->corners(), 0);

  std::unique_ptr<TlRttiObject> handler(registry.create("TlEventHandler"));
  ASSERT_NE(handler, nullptr);
  EXPECT_TRUE(handler->isA(TlEventHandler::staticClassInfo()));

  EXPECT_EQ(registry.create(TestShape::staticClassInfo()), nullptr);     // abstract
  // Defined without a factory because it has no default constructor, so nothing can be made.
  EXPECT_EQ(registry.create(TestNoDefault::staticClassInfo()), nullptr);  // no factory
  EXPECT_EQ(registry.create("NoSuchClass"), nullptr);
  EXPECT_EQ(registry.create(static_cast<const TlClassInfo*>(nullptr)), nullptr);
}

}  // namespace
