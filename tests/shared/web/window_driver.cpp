// The window suite's driver on the page: the elements read where they are drawn, and real input
// (mouse, keys, typing, pasting, a pixel of the screen) performed from outside the page by the
// runner (tests/web/run_suite.py) through the browser's own input. The program waits for each
// answer, and for each message box to be dismissed, suspended (Asyncify), so the browser
// handles the input meanwhile; then the events the page queued for the program are handled at
// once.

#include "shared/window_driver.h"

#include "shared/lines.h"
#include "vcl/backend.h"
#include "vcl/web/message_loop.h"

#include <cmath>
#include <cstdlib>
#include <emscripten.h>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

extern "C" {
char* xlist_suite_query(const char* json);
void xlist_suite_request(const char* json);
char* xlist_suite_answer();
}

namespace xlist_test {

namespace {

using nlohmann::json;

json TakeJson(char* text) {
  json parsed = json::parse(text);
  std::free(text);
  if (parsed.contains("error")) {
    throw std::runtime_error("the page: " + parsed["error"].get<std::string>());
  }
  return parsed;
}

json Query(json query) {
  return TakeJson(xlist_suite_query(query.dump().c_str()))["value"];
}

// Waits, suspended, for the runner to perform the request; its answer.
json Ask(const json& request) {
  xlist_suite_request(request.dump().c_str());
  char* answer = nullptr;
  while ((answer = xlist_suite_answer()) == nullptr) {
    emscripten_sleep(1);
  }
  return TakeJson(answer);
}

// Lets the program handle what the input queued, as its event loop would: a message box it
// shows is read and dismissed by the runner meanwhile, and the events after it come next.
void Settle() {
  while (vcl::web::DeliverQueuedEvents()) {
    while (vcl::web::MessageBoxShown()) {
      emscripten_sleep(1);
    }
  }
}

Bounds BoundsFrom(const json& rect) {
  return {static_cast<int>(std::lround(rect["left"].get<double>())),
          static_cast<int>(std::lround(rect["top"].get<double>())),
          static_cast<int>(std::lround(rect["width"].get<double>())),
          static_cast<int>(std::lround(rect["height"].get<double>()))};
}

Bounds Rect(std::string_view id) {
  return BoundsFrom(Query({{"what", "rect"}, {"id", id}}));
}

Rgb RgbFrom(const json& colour) {
  return {colour.at(0).get<int>(), colour.at(1).get<int>(), colour.at(2).get<int>()};
}

// The page's heap taken, its memory grown to the maximum on the way, until the headroom the
// class library reads (vcl::backend::MemoryHeadroom) is `left` bytes or a little more; handed
// back with the object. Largest blocks first, each taken only while the headroom stays at
// `left` or above after it.
class HeapFill {
public:
  explicit HeapFill(std::size_t left) {
    Blocks_.reserve(256);
    for (std::size_t size = 64u << 20; size >= 16; size /= 2) {
      while (vcl::backend::MemoryHeadroom() >= left + size) {
        void* block = std::malloc(size);
        if (!block) {
          break;
        }
        Blocks_.push_back(block);
      }
    }
  }
  HeapFill(const HeapFill&) = delete;
  HeapFill& operator=(const HeapFill&) = delete;
  ~HeapFill() {
    for (void* block : Blocks_) {
      std::free(block);
    }
  }

private:
  std::vector<void*> Blocks_;
};

const char* KeyName(Key key) {
  switch (key) {
  case Key::Tab:
    return "Tab";
  case Key::ShiftTab:
    return "ShiftTab";
  case Key::Space:
    return "Space";
  case Key::Enter:
    return "Enter";
  case Key::NumpadEnter:
    return "NumpadEnter";
  case Key::ShiftEnter:
    return "ShiftEnter";
  case Key::Escape:
    return "Escape";
  case Key::Up:
    return "Up";
  case Key::Home:
    return "Home";
  case Key::CtrlHome:
    return "CtrlHome";
  case Key::CtrlEnd:
    return "CtrlEnd";
  }
  throw std::logic_error("a key the driver does not know");
}

class PageDriver : public WindowDriver {
public:
  explicit PageDriver(std::string formName) : Form_(std::move(formName)) {}

  void Click(std::string_view control) override {
    ClickInput(control);
    Settle();
  }

  void Press(std::string_view control) override {
    Query({{"what", "press"}, {"id", control}});
    Settle();
  }

  void Focus(std::string_view control) override {
    Query({{"what", "focus"}, {"id", control}});
    Settle();
  }

  void PressKey(Key key) override {
    Ask({{"what", "key"}, {"key", KeyName(key)}});
    Settle();
  }

  void Type(std::string_view utf8) override {
    Ask({{"what", "type"}, {"text", utf8}});
    Settle();
  }

  void Paste(std::string_view utf8) override {
    Ask({{"what", "paste"}, {"text", utf8}});
    Settle();
  }

  std::vector<ShownMessage> ClickReadingMessages(std::string_view control) override {
    return ReadingMessages([&] { Click(control); });
  }

  std::vector<ShownMessage> PasteReadingMessages(std::string_view utf8) override {
    return ReadingMessages([&] { Paste(utf8); });
  }

  // Only the press runs with the page's memory filled but for the headroom: the driver's own
  // requests and its waits take memory, so the click's input is made before it and what the
  // press leaves to wait for is waited for after it.
  LimitedClick ClickWithHeadroom(std::string_view control, std::size_t headroom) override {
    Query({{"what", "messages"}}); // none from before
    ClickInput(control);
    LimitedClick click;
    {
      const HeapFill fill(headroom);
      click.Headroom = vcl::backend::MemoryHeadroom();
      vcl::web::DeliverQueuedEvents();
    }
    Settle();
    click.Shown = Messages();
    return click;
  }

  template <class Action>
  std::vector<ShownMessage> ReadingMessages(const Action& action) {
    Query({{"what", "messages"}}); // none from before
    action();
    return Messages();
  }

  // The message boxes read and dismissed since the last time asked.
  static std::vector<ShownMessage> Messages() {
    std::vector<ShownMessage> shown;
    for (const json& message : Query({{"what", "messages"}})) {
      shown.push_back({message["title"].get<std::string>(), message["text"].get<std::string>(),
                       message["error"].get<bool>()});
    }
    return shown;
  }

  bool Shown() override { return Query({{"what", "shown"}, {"id", Form_}}).get<bool>(); }

  std::string Caption(std::string_view control) override {
    return Query({{"what", "caption"}, {"id", control}}).get<std::string>();
  }

  // The page draws the window's frame itself: the window element is the frame's outside.
  std::optional<Bounds> Frame() override { return Rect(Form_); }

  Bounds ClientArea() override { return Rect(Form_ + "-client"); }

  Bounds ControlBounds(std::string_view control) override {
    const Bounds client = ClientArea();
    Bounds bounds = Rect(control);
    bounds.Left -= client.Left;
    bounds.Top -= client.Top;
    return bounds;
  }

  UsedFont FontOf(std::string_view control) override {
    const json font = Query({{"what", "font"}, {"id", control}});
    return {font["family"].get<std::string>(),
            static_cast<int>(std::lround(font["height"].get<double>())), font["bold"].get<bool>(),
            font["italic"].get<bool>(), font["underline"].get<bool>()};
  }

  Rgb ColourAt(std::string_view control, int x, int y) override {
    const Bounds at = Rect(control);
    return RgbFrom(Ask({{"what", "pixel"}, {"x", at.Left + x}, {"y", at.Top + y}})["value"]);
  }

  Rgb TextColour(std::string_view control) override {
    return RgbFrom(Query({{"what", "textColour"}, {"id", control}}));
  }

  std::string Focused() override { return Query({{"what", "focused"}}).get<std::string>(); }

  std::vector<std::string> Lines() override { return LinesOf(Text()); }

  std::string Text() override { return Query({{"what", "text"}}).get<std::string>(); }

  std::string LineBreak() override { return "\n"; }

  std::string SelectedText() override { return Query({{"what", "selection"}}).get<std::string>(); }

  std::vector<std::string> Rows(int line) override {
    return Query({{"what", "rows"}, {"line", line}}).get<std::vector<std::string>>();
  }

  bool LineInView(int line) override {
    return Query({{"what", "lineInView"}, {"line", line}}).get<bool>();
  }

  bool ShowsScrollBars() override { return Query({{"what", "scrollBars"}}).get<bool>(); }

  std::size_t Pieces() override { return Query({{"what", "pieces"}}).get<std::size_t>(); }

  std::optional<std::size_t> TextLimit() override {
    const json limit = Query({{"what", "textLimit"}});
    return limit.is_null() ? std::nullopt : std::optional<std::size_t>(limit.get<std::size_t>());
  }

  // The rows of a line of a megabyte laid out at once cost a second in WebKit.
  LayoutLimits Limits() override { return {.PieceLength = 4096}; }

private:
  // The browser's click in the middle of the control, queued for the program.
  static void ClickInput(std::string_view control) {
    const Bounds at = Rect(control);
    Ask({{"what", "click"}, {"x", at.Left + at.Width / 2}, {"y", at.Top + at.Height / 2}});
  }

  std::string Form_;
};

} // namespace

std::unique_ptr<WindowDriver> DriveWindow(vcl::TForm& form) {
  const std::string formName = form.Name().Utf8();
  if (!Query({{"what", "shown"}, {"id", formName}}).get<bool>()) {
    return nullptr;
  }
  return std::make_unique<PageDriver>(formName);
}

} // namespace xlist_test
