#pragma once

#include "vcl/class_registry.h"
#include "vcl/control.h"
#include "vcl/memo_wrapping.h"
#include "vcl/string_list.h"

namespace vcl {

class TMemo;

// The lines of a memo, read from and written to the box itself, so whatever the user typed is
// part of them. Each member is the library's work (vcl/library_work.h).
class TMemoLines : public TStrings {
public:
  explicit TMemoLines(TMemo& memo) : Memo_(memo) {}

  int Count() const override;
  String Get(int Index) const override;
  // Appends S below the last line, after a line break if the text does not end with one.
  int Add(const String& S) override;
  String Text() const override;
  void SetText(const String& text) override;

private:
  TMemo& Memo_;
};

// A multi-line edit box: editable, wraps long lines at word boundaries, no scroll bars, keeps
// every line however long the text grows. Enter breaks a line; Tab leaves the box.
//
// The memo keeps what it knows of its text (vcl/memo_wrapping.h) from its own edits, so that a
// press costs the same at any size; the native box says when the user changed the text, and
// the memo reads it once then. It decides how the box lays its lines out, from the limits the
// back end declares for its toolkit.
class TMemo : public TControl {
public:
  explicit TMemo(TComponent* Owner);

  TStrings* const Lines;

  // The user is pasting text into the box (vcl/event_dispatch.h). Throws when the box cannot
  // hold it (vcl/memo_paste.h), and the paste is not made; a line in it too long for the
  // toolkit to wrap in time stops the box's wrapping before it goes in.
  void BeforeUserPaste(const String& text);

  static const PropertyTable Properties;
  static const ComponentClass Class;

protected:
  // The text goes into the native box last, once its font and size are set: a box lays its
  // text out again for each, and a long text costs for every layout.
  void CreateHandle() override;
  std::unique_ptr<backend::NativeControl> CreateNative() override;

private:
  friend class TMemoLines;
  String Text() const;
  void SetText(const String& text);
  int LineCount() const;
  bool EndsWithLineBreak() const;
  void AppendText(const String& text);
  // The shape of the text, read again from the box after the user's edit.
  const TMemoShape& Known() const;
  void Wrap(bool wrap) const;

  TMemoLines Lines_;
  backend::NativeMemo* NativeMemo_ = nullptr;
  String Text_; // the text until the native box exists
  // Of the text as the core's last edit left it, or as read after the user's.
  mutable TMemoShape Shape_;
  mutable bool Wrapping_ = true; // native boxes start wrapping

  // Tells screen readers of each new line, once the native box exists.
  std::unique_ptr<backend::NativeAnnouncer> Announcer_;
};

// A program that uses memos can create them from its form descriptions.
inline const ClassRegistration MemoRegistration{TMemo::Class};

} // namespace vcl
