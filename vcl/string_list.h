#pragma once

#include "vcl/component.h"

#include <vector>

namespace vcl {

// A list of lines. Text is every line followed by "\n"; when setting it, a last line without a
// line break still counts, and "\r\n" is read as one break.
class TStrings : public TObject {
public:
  virtual int Count() const = 0;
  // Throws EStringListError when Index is outside 0 .. Count() - 1.
  virtual String Get(int Index) const = 0;
  // Appends S as a new last line and yields its index.
  virtual int Add(const String& S) = 0;
  virtual String Text() const;
  virtual void SetText(const String& text) = 0;

  String operator[](int Index) const { return Get(Index); }
  // Replaces the content with these lines.
  void SetStrings(const std::vector<String>& lines);

  static const PropertyTable Properties;

protected:
  [[noreturn]] void IndexError(int Index) const;
};

// Splits text into lines by the rule of TStrings::SetText.
std::vector<String> SplitLines(const std::string& text);

} // namespace vcl
