// The IAccessible of a frame window, asked in-process through
// WM_GETOBJECT as a client would: children, names, roles, states, screen
// locations, hit testing, navigation, the posted default action, items and
// windows that go away under a held object, and the WinEvents it raises.
#include <gtest/gtest.h>

#include <windows.h>
#include <oleacc.h>

#include <vector>

#include "toolkit/accessibility/tl_accessibility.h"
#include "toolkit/accessibility/tl_accessible_names.h"
#include "toolkit/accessibility/tl_accessible_test_support.h"
#include "toolkit/accessibility/tl_oleacc.h"
#include "toolkit/events/tl_event_signal_dispatch.h"
#include "toolkit/events/tl_mouse_events.h"
#include "toolkit/scene/tl_graphics_scene.h"

namespace {

using tl_accessible_test::pump;
using tl_accessible_test::pumpFor;
using tl_accessible_test::Window;

// Counts every mouse-clicked event the button's signal dispatch delivers to it, and marks each one
// accepted.
struct ClickCounter : TlRttiObject {
  int clicks = 0;
  void onClicked(TlRttiObject*, TlEvent* event) {
    ++clicks;
    event->accept();
  }
};

// Wraps a node id as a VT_I4 VARIANT. The tests pass item serials here, which are the ids the
// client object reports for its children.
VARIANT childId(std::uint32_t id) {
  VARIANT v;
  v.vt = VT_I4;
  v.lVal = static_cast<LONG>(id);
  return v;
}

// CHILDID_SELF asks about the client object itself rather than one of its nodes.
VARIANT self() { return childId(CHILDID_SELF); }

// Returns an empty string both when the call fails and when it gives a null BSTR, so a tested
// failure such as E_INVALIDARG must call get_accName directly.
std::wstring nameOf(IAccessible* acc, const VARIANT& child) {
  BSTR name = nullptr;
  if (FAILED(acc->get_accName(child, &name)) || name == nullptr) return L"";
  std::wstring text(name, ::SysStringLen(name));
  ::SysFreeString(name);
  return text;
}

// Returns -1 when the call fails or the state is not a VT_I4.
LONG stateOf(IAccessible* acc, const VARIANT& child) {
  VARIANT state;
  ::VariantInit(&state);
  return SUCCEEDED(acc->get_accState(child, &state)) && state.vt == VT_I4 ? state.lVal : -1;
}

class AccessibleObjectTest : public ::testing::Test {
 protected:
  // Accessibility is enabled and the caption-less close button is given a program name before the
  // frame is shown and pumped. Only then is the client object requested through oleacc with
  // OBJID_CLIENT.
  void SetUp() override {
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    tlEnableAccessibility();
    tlSetAccessibleName(w_->close, TlString(L"关闭"));
    w_->show();
    // A null entry means tlOleacc could not reach AccessibleObjectFromWindow, and no object can be
    // requested.
    ASSERT_NE(tlOleacc().accessibleObjectFromWindow, nullptr) << "oleacc.dll from the system folder";
    ASSERT_EQ(tlOleacc().accessibleObjectFromWindow(w_->frame->handle(), static_cast<DWORD>(OBJID_CLIENT),
                                                     IID_IAccessible, reinterpret_cast<void**>(&acc_)),
              S_OK);
    ASSERT_NE(acc_, nullptr);
  }
  // Releases the client's reference before the window is deleted. Tests that deleted the frame
  // have set it to null, so the Window destructor's delete is then a no-op.
  void TearDown() override {
    if (acc_ != nullptr) acc_->Release();
    delete w_;
    ::CoUninitialize();
  }

  // Reads the children through the object's IEnumVARIANT in enumeration order. Reset makes the
  // walk start at the first child, and it stops at the first Next that does not yield exactly one
  // item.
  std::vector<VARIANT> children() {
    std::vector<VARIANT> out;
    IEnumVARIANT* items = nullptr;
    if (FAILED(acc_->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void**>(&items)))) return out;
    items->Reset();
    VARIANT v;
    ULONG got = 0;
    while (items->Next(1, &v, &got) == S_OK && got == 1) out.push_back(v);
    items->Release();
    return out;
  }

  // A fresh window is created for each test before SetUp runs. Tests may delete its items and null
  // the pointers.
  Window* w_ = new Window();
  IAccessible* acc_ = nullptr;
};

// Expected order is visual. Tops are close 4, text 40, ok 98, check 100 and progress 200. Check's
// top (100) lies above ok's row middle (98 + 20/2 = 108), so the two share a row and are ordered
// by x, check (20) before ok (200).
TEST_F(AccessibleObjectTest, ClientListsItsNodesWithRolesNamesAndStates) {
  long count = 0;
  ASSERT_EQ(acc_->get_accChildCount(&count), S_OK);
  EXPECT_EQ(count, 5);
  const std::vector<VARIANT> kids = children();
  ASSERT_EQ(kids.size(), 5u);
  struct Expected {
    const TlGraphicsItem* item;
    LONG role;
    const wchar_t* name;
  } expected[] = {
      {w_->close, ROLE_SYSTEM_PUSHBUTTON, L"关闭"},     {w_->text, ROLE_SYSTEM_STATICTEXT, L"第一行"},
      {w_->check, ROLE_SYSTEM_CHECKBUTTON, L"我已阅读并同意"}, {w_->ok, ROLE_SYSTEM_PUSHBUTTON, L"确定"},
      {w_->progress, ROLE_SYSTEM_PROGRESSBAR, L""},
  };
  for (std::size_t i = 0; i < kids.size(); ++i) {
    ASSERT_EQ(kids[i].vt, VT_I4) << i;
    EXPECT_EQ(static_cast<std::uint32_t>(kids[i].lVal), expected[i].item->serial()) << i;
    VARIANT role;
    ::VariantInit(&role);
    ASSERT_EQ(acc_->get_accRole(kids[i], &role), S_OK);
    EXPECT_EQ(role.lVal, expected[i].role) << i;
    EXPECT_EQ(nameOf(acc_, kids[i]), expected[i].name) << i;
  }
  VARIANT role;
  ::VariantInit(&role);
  acc_->get_accRole(self(), &role);
  EXPECT_EQ(role.lVal, ROLE_SYSTEM_CLIENT);
  EXPECT_NE(stateOf(acc_, childId(w_->check->serial())) & STATE_SYSTEM_CHECKED, 0);
  // The value is the bar's position as a rounded percent of its range, so half the range reads
  // "50%".
  w_->progress->setValue(0.5);
  BSTR value = nullptr;
  ASSERT_EQ(acc_->get_accValue(childId(w_->progress->serial()), &value), S_OK);
  EXPECT_STREQ(value, L"50%");
  ::SysFreeString(value);

  // An id that belongs to no node is rejected with E_INVALIDARG rather than answered as the client
  // itself.
  VARIANT bogus = childId(0x7FFFFFF0);
  BSTR name = nullptr;
  EXPECT_EQ(acc_->get_accName(bogus, &name), E_INVALIDARG);
}

// Expected location is the client origin on screen, plus the frame margin 5, plus ok's geometry
// (200, 98), with ok's size of 60×20 from addButton.
TEST_F(AccessibleObjectTest, LocationHitTestAndNavigationAreOnTheScreen) {
  POINT origin{0, 0};
  ::ClientToScreen(w_->frame->handle(), &origin);
  long x = 0, y = 0, width = 0, height = 0;
  ASSERT_EQ(acc_->accLocation(&x, &y, &width, &height, childId(w_->ok->serial())), S_OK);
  EXPECT_EQ(x, origin.x + 5 + 200);
  EXPECT_EQ(y, origin.y + 5 + 98);
  EXPECT_EQ(width, 60);
  EXPECT_EQ(height, 20);

  VARIANT hit;
  // Offsets (30, 10) put the point at the centre of the 60×20 button.
  ASSERT_EQ(acc_->accHitTest(x + 30, y + 10, &hit), S_OK);
  ASSERT_EQ(hit.vt, VT_I4);
  EXPECT_EQ(static_cast<std::uint32_t>(hit.lVal), w_->ok->serial());
  // Client point (380, 280) is inside the 400×300 frame but on no node, so the answer is the
  // client object.
  ASSERT_EQ(acc_->accHitTest(origin.x + 380, origin.y + 280, &hit), S_OK);
  EXPECT_EQ(hit.lVal, CHILDID_SELF) << "inside the window, on no node";
  // A point outside the window yields S_FALSE, not an error.
  EXPECT_EQ(acc_->accHitTest(origin.x - 50, origin.y - 50, &hit), S_FALSE);

  VARIANT next;
  // Siblings follow the visual order close, text, check, ok, progress, so check's neighbours are
  // ok and text. Progress is last, so NAVDIR_NEXT from it gives S_FALSE.
  ASSERT_EQ(acc_->accNavigate(NAVDIR_NEXT, childId(w_->check->serial()), &next), S_OK);
  EXPECT_EQ(static_cast<std::uint32_t>(next.lVal), w_->ok->serial());
  ASSERT_EQ(acc_->accNavigate(NAVDIR_PREVIOUS, childId(w_->check->serial()), &next), S_OK);
  EXPECT_EQ(static_cast<std::uint32_t>(next.lVal), w_->text->serial());
  ASSERT_EQ(acc_->accNavigate(NAVDIR_FIRSTCHILD, self(), &next), S_OK);
  EXPECT_EQ(static_cast<std::uint32_t>(next.lVal), w_->close->serial());
  EXPECT_EQ(acc_->accNavigate(NAVDIR_NEXT, childId(w_->progress->serial()), &next), S_FALSE);
}

// The default action is posted: right after the call no click has happened, and pump() delivers
// it.
TEST_F(AccessibleObjectTest, DefaultActionClicksFromTheMessageLoop) {
  ClickCounter counter;
  w_->ok->signalDispatch()->connect(TlMouseClickedEvent::staticClassInfo(), &counter, &ClickCounter::onClicked);
  ASSERT_EQ(acc_->accDoDefaultAction(childId(w_->ok->serial())), S_OK);
  EXPECT_EQ(counter.clicks, 0) << "not inside the client's call";
  pump();
  EXPECT_EQ(counter.clicks, 1);

  // The window constructor checked the box, so one posted click leaves it unchecked.
  ASSERT_EQ(acc_->accDoDefaultAction(childId(w_->check->serial())), S_OK);
  pump();
  EXPECT_FALSE(w_->check->isChecked()) << "a check box's click toggles it";

  // A disabled button refuses with E_FAIL and posts nothing, so the count stays 1 after pumping.
  w_->ok->setEnabled(false);
  EXPECT_EQ(acc_->accDoDefaultAction(childId(w_->ok->serial())), E_FAIL);
  pump();
  EXPECT_EQ(counter.clicks, 1);
  // Static text has no default action.
  EXPECT_EQ(acc_->accDoDefaultAction(childId(w_->text->serial())), DISP_E_MEMBERNOTFOUND);

  // A click posted for an item that is gone before it runs does nothing.
  w_->ok->setEnabled(true);
  // This click is posted, then the item is deleted before the message loop runs it.
  ASSERT_EQ(acc_->accDoDefaultAction(childId(w_->ok->serial())), S_OK);
  delete w_->ok;
  w_->ok = nullptr;
  pump();
  EXPECT_EQ(counter.clicks, 1);
}

// Ids are saved first because the item pointers are deleted and nulled below.
TEST_F(AccessibleObjectTest, ItemsAndWindowsThatGoAwayAnswerSafely) {
  const std::uint32_t okId = w_->ok->serial();
  const std::uint32_t checkId = w_->check->serial();
  w_->ok->setVisible(false);
  // A hidden item is no longer a node, yet it still answers with the invisible state, its role and
  // its name.
  EXPECT_NE(stateOf(acc_, childId(okId)) & STATE_SYSTEM_INVISIBLE, 0);
  EXPECT_EQ(nameOf(acc_, childId(okId)), L"确定") << "a hidden item still says what it is";
  VARIANT role;
  ::VariantInit(&role);
  ASSERT_EQ(acc_->get_accRole(childId(okId), &role), S_OK);
  EXPECT_EQ(role.lVal, ROLE_SYSTEM_PUSHBUTTON);
  delete w_->check;
  w_->check = nullptr;
  BSTR name = nullptr;
  EXPECT_EQ(acc_->get_accName(childId(checkId), &name), E_INVALIDARG);

  // Once the frame is gone, every call on the held object, including hit testing and the default
  // action, fails with CO_E_OBJNOTCONNECTED.
  delete w_->frame;
  w_->frame = nullptr;
  long count = -1;
  EXPECT_EQ(acc_->get_accChildCount(&count), CO_E_OBJNOTCONNECTED);
  EXPECT_EQ(acc_->get_accName(self(), &name), CO_E_OBJNOTCONNECTED);
  EXPECT_EQ(acc_->accDoDefaultAction(childId(okId)), CO_E_OBJNOTCONNECTED);
  VARIANT hit;
  EXPECT_EQ(acc_->accHitTest(0, 0, &hit), CO_E_OBJNOTCONNECTED);
}

// A plain widget item given the Dialog role becomes a container node. Its z value stacks it above
// the window's items.
TEST_F(AccessibleObjectTest, DialogIsAnObjectOfItsOwn) {
  auto* box = new TlWidgetItem(w_->frame);
  box->setGeometry(100, 60, 200, 120);
  box->setZValue(10);
  tlSetAccessibleRole(box, TlAccessibleRole::Dialog);
  tlSetAccessibleName(box, TlString(L"提示"));
  auto* answer = tl_accessible_test::addButton(box, L"确定", 120, 90);

  VARIANT id = childId(box->serial());
  IDispatch* dispatch = nullptr;
  // A container node is handed out as an object of its own through get_accChild, and is then
  // queried for IAccessible.
  ASSERT_EQ(acc_->get_accChild(id, &dispatch), S_OK);
  IAccessible* dialog = nullptr;
  ASSERT_EQ(dispatch->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&dialog)), S_OK);
  dispatch->Release();
  VARIANT role;
  ::VariantInit(&role);
  ASSERT_EQ(dialog->get_accRole(self(), &role), S_OK);
  EXPECT_EQ(role.lVal, ROLE_SYSTEM_DIALOG);
  EXPECT_EQ(nameOf(dialog, self()), L"提示");
  long count = 0;
  ASSERT_EQ(dialog->get_accChildCount(&count), S_OK);
  EXPECT_EQ(count, 1);
  VARIANT first;
  ASSERT_EQ(dialog->accNavigate(NAVDIR_FIRSTCHILD, self(), &first), S_OK);
  EXPECT_EQ(static_cast<std::uint32_t>(first.lVal), answer->serial());
  // The window's object answers for the dialog's nodes too (events name them).
  EXPECT_EQ(nameOf(acc_, childId(answer->serial())), L"确定");
  // Ok's centre (230, 108) lies inside the box's 100..300 × 60..180 area.
  EXPECT_NE(stateOf(acc_, childId(w_->ok->serial())) & STATE_SYSTEM_UNAVAILABLE, 0) << "under the dialog";

  IDispatch* up = nullptr;
  ASSERT_EQ(dialog->get_accParent(&up), S_OK);
  IAccessible* parent = nullptr;
  ASSERT_EQ(up->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&parent)), S_OK);
  up->Release();
  ::VariantInit(&role);
  parent->get_accRole(self(), &role);
  EXPECT_EQ(role.lVal, ROLE_SYSTEM_CLIENT);
  parent->Release();

  // The dialog goes (answered, deleted) while a client holds it.
  delete box;
  EXPECT_EQ(dialog->get_accChildCount(&count), S_OK);
  EXPECT_EQ(count, 0);
  BSTR name = nullptr;
  EXPECT_EQ(dialog->get_accName(self(), &name), E_INVALIDARG);
  dialog->Release();
}

// One WinEvent as the hook received it.
struct Heard {
  DWORD event;
  HWND window;
  LONG object;
  LONG child;
};
// The WinEvent callback has no user pointer, so it records into this global. The global is null
// whenever no test is listening.
std::vector<Heard>* g_heard = nullptr;

// An out-of-context hook is called back on the hooking thread from its message loop, which is why
// the test pumps. Only OBJID_CLIENT events are kept.
void CALLBACK listen(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
  if (g_heard != nullptr && object == OBJID_CLIENT) g_heard->push_back(Heard{event, window, object, child});
}

// True when any recorded event matches the event, window and child id together.
bool heard(const std::vector<Heard>& events, DWORD event, HWND window, std::uint32_t id) {
  for (const Heard& h : events)
    if (h.event == event && h.window == window && static_cast<std::uint32_t>(h.child) == id) return true;
  return false;
}

TEST_F(AccessibleObjectTest, ChangesAreAnnouncedAsWinEvents) {
  std::vector<Heard> events;
  g_heard = &events;
  // The range from EVENT_OBJECT_SHOW to EVENT_OBJECT_VALUECHANGE covers show, hide, reorder, name
  // change and value change. Events are taken from this process only.
  HWINEVENTHOOK hook = ::SetWinEventHook(EVENT_OBJECT_SHOW, EVENT_OBJECT_VALUECHANGE, nullptr, listen,
                                         ::GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
  ASSERT_NE(hook, nullptr);
  // The first update only records what the window shows.
  w_->progress->setValue(0.1);
  pumpFor(150);
  // Drops whatever the settling update announced, so only the changes below are checked.
  events.clear();

  HWND window = w_->frame->handle();
  w_->progress->setValue(0.6);
  w_->text->setText(TlString(L"第二行"));
  w_->ok->setVisible(false);
  auto* later = tl_accessible_test::addButton(w_->frame, L"继续", 200, 150);
  // 200 ms gives the scene's 16 ms flush timer several turns to raise the events.
  pumpFor(200);
  ::UnhookWinEvent(hook);
  g_heard = nullptr;
  EXPECT_TRUE(heard(events, EVENT_OBJECT_VALUECHANGE, window, w_->progress->serial()));
  EXPECT_TRUE(heard(events, EVENT_OBJECT_NAMECHANGE, window, w_->text->serial()));
  EXPECT_TRUE(heard(events, EVENT_OBJECT_HIDE, window, w_->ok->serial()));
  EXPECT_TRUE(heard(events, EVENT_OBJECT_SHOW, window, later->serial()));
  // Adding a node raises a reorder on the client object itself as well as a show for the new node.
  EXPECT_TRUE(heard(events, EVENT_OBJECT_REORDER, window, static_cast<std::uint32_t>(CHILDID_SELF)));
}

}  // namespace
