#include "vcl/application.h"
#include "vcl/button.h"
#include "vcl/event_dispatch.h"
#include "vcl/exception.h"

#include <functional>
#include <gtest/gtest.h>
#include <new>
#include <stdexcept>
#include <string>

namespace {

// What Application->OnException was handed for one press whose handler threw.
struct Handed {
  int Calls = 0;
  vcl::TObject* Sender = nullptr;
  std::string Message;
  bool ReadError = false;
};

Handed PressThrowing(const std::function<void()>& thrower) {
  Handed handed;
  vcl::TButton button(nullptr);
  button.OnClick = [&](vcl::TObject*) { thrower(); };
  vcl::Application->OnException = [&](vcl::TObject* Sender, vcl::Exception* E) {
    ++handed.Calls;
    handed.Sender = Sender;
    handed.Message = E->Message.Utf8();
    handed.ReadError = dynamic_cast<vcl::EReadError*>(E) != nullptr;
  };
  vcl::DispatchClick(button);
  vcl::Application->OnException = nullptr;
  EXPECT_EQ(handed.Sender, &button);
  return handed;
}

// A program that sets OnException gets a handler's exception there, once, with the control as
// the sender, in place of the error box: the library's own exceptions as thrown, the others as
// an Exception with the message the box would have shown.
TEST(OnException, GetsAHandlersExceptionInPlaceOfTheErrorBox) {
  const struct {
    std::function<void()> Thrower;
    std::string Message;
    bool ReadError;
  } cases[] = {
      {[] { throw vcl::EReadError("line 3: bad value"); }, "line 3: bad value", true},
      {[] { throw std::runtime_error("disk full"); }, "disk full", false},
      {[] { throw std::bad_alloc(); }, "Out of memory", false},
      {[] { throw 42; }, "Unknown error", false},
  };
  for (const auto& c : cases) {
    const Handed handed = PressThrowing(c.Thrower);
    EXPECT_EQ(handed.Calls, 1) << c.Message;
    EXPECT_EQ(handed.Message, c.Message);
    EXPECT_EQ(handed.ReadError, c.ReadError) << c.Message;
  }
}

} // namespace
