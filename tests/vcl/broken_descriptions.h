#pragma once

// Form descriptions the reader must refuse, each with the whole message it must give. They are
// written for TSmallForm (test_forms.h). The reader's tests check every message; the fuzzer
// starts from these texts as well, so a crash it finds is added here as a case of its own.

#include <string>
#include <vector>

namespace xlist_test {

struct BrokenDescription {
  const char* Name;
  std::string Text;
  std::string Message;
  bool ClassNotFound = false; // refused with EClassNotFound rather than a plain EReadError
};

// A TSmallForm whose one button carries these property lines, starting on line 3.
inline std::string WithButtonLines(const std::string& lines) {
  return "object Form: TSmallForm\n"
         "  object Button1: TButton\n" +
         lines +
         "  end\n"
         "end\n";
}

// Objects nested one inside the other, depth levels in all.
inline std::string Nested(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) {
    text += "object O" + std::to_string(i) + ": TButton\n";
  }
  for (int i = 0; i < depth; ++i) {
    text += "end\n";
  }
  return text;
}

inline const std::vector<BrokenDescription> BrokenDescriptions = {
    // What the text says cannot be read.
    {"Empty", "", "line 1: expected 'object', found the end of the text"},
    {"NotAnObject", "form Form: TSmallForm\nend\n", "line 1: expected 'object', found 'form'"},
    {"MissingColon", "object Form TSmallForm\nend\n", "line 1: expected ':', found 'TSmallForm'"},
    {"MissingClassName", "object Form: 12\nend\n",
     "line 1: expected a class name, found the number 12"},
    {"MissingEnd", "object Form: TSmallForm\n  object Button1: TButton\n  end\n",
     "line 4, object Form: missing 'end' of the object opened on line 1"},
    {"MissingInnerEnd", "object Form: TSmallForm\n  object Button1: TButton\n    Left = 1\n",
     "line 4, object Button1: missing 'end' of the object opened on line 2"},
    {"TextAfterTheEnd", WithButtonLines("") + "end\n",
     "line 5: unexpected 'end' after the end of object Form"},
    {"NestedTooDeep", Nested(33), "line 33, object O31: objects nested deeper than 32"},
    {"MissingEquals", WithButtonLines("    Left 1\n"),
     "line 3, object Button1, property Left: expected '=', found the number 1"},
    {"MissingValue", WithButtonLines("    Left =\n"),
     "line 4, object Button1, property Left: expected a value, found 'end'"},
    {"DotWithoutName", WithButtonLines("    Font. = 1\n"),
     "line 3, object Button1, property Font: expected a property name after '.', found '='"},
    {"ListInAList", WithButtonLines("    Caption = (('a'))\n"),
     "line 3, object Button1, property Caption: expected a value, found '('"},
    {"UnclosedList", "object Form: TSmallForm\n  Caption = (\n    'a'\n",
     "line 4, object Form, property Caption: missing ')' of the list opened on line 2"},
    {"UnclosedSet", WithButtonLines("    Font.Style = [fsBold\n"),
     "line 4, object Button1, property Font.Style: expected ']', found 'end'"},
    {"SetOfNumbers", WithButtonLines("    Font.Style = [1]\n"),
     "line 3, object Button1, property Font.Style: expected a set member, found the number 1"},

    // Characters, strings and numbers the lexer refuses.
    {"UnterminatedString", WithButtonLines("    Caption = 'Add\n"),
     "line 3, object Button1, property Caption: unterminated string"},
    {"UnterminatedAtTheEnd", "object Form: TSmallForm\n  Caption = 'Form",
     "line 2, object Form, property Caption: unterminated string"},
    {"UnexpectedCharacter", WithButtonLines("    Caption = 'Add'\n    @Top = 1\n"),
     "line 4, object Button1: unexpected character '@'"},
    {"ControlCharacter", WithButtonLines("    Left = \x01\n"),
     "line 3, object Button1, property Left: unexpected character with code 1"},
    {"CharacterNumberMissing", WithButtonLines("    Caption = #\n"),
     "line 3, object Button1, property Caption: bad character number after '#'"},
    {"CharacterNumberTooLarge", WithButtonLines("    Caption = #1114112\n"),
     "line 3, object Button1, property Caption: bad character number after '#'"},
    {"CharacterNumberSurrogate", WithButtonLines("    Caption = #55296\n"),
     "line 3, object Button1, property Caption: bad character number after '#'"},
    {"IntegerTooLarge", WithButtonLines("    Left = 2147483648\n"),
     "line 3, object Button1, property Left: integer out of range"},
    {"IntegerTooSmall", WithButtonLines("    Left = -2147483649\n"),
     "line 3, object Button1, property Left: integer out of range"},
    {"MalformedNumber", WithButtonLines("    Left = 12px\n"),
     "line 3, object Button1, property Left: malformed number"},
    {"LinesCountedWithCrLf",
     "object Form: TSmallForm\r\n  object Button1: TButton\r\n    Left = 'ten'\r\n  end\r\nend\r\n",
     "line 3, object Button1, property Left: expected an integer, found a string"},

    // Names the form or the library does not know.
    {"UnknownClass", "object Form: TSmallForm\n  object Button1: TLabel\n  end\nend\n",
     "line 2, object Button1: class TLabel not found", true},
    {"OtherFormsDescription", "object Form: TOtherForm\nend\n",
     "line 1, object Form: the description is of class TOtherForm, the form is of class "
     "TSmallForm"},
    {"UnknownProperty", WithButtonLines("    Colour = clBlack\n"),
     "line 3, object Button1, property Colour: unknown property Colour of TButton"},
    {"UnknownSubProperty", WithButtonLines("    Font.Size = 8\n"),
     "line 3, object Button1, property Font.Size: unknown property Size of TFont"},
    {"UnknownFormProperty", "object Form: TSmallForm\n  Lines.Strings = ('')\nend\n",
     "line 2, object Form, property Lines.Strings: unknown property Lines of TForm"},
    {"PropertyOfAValue", WithButtonLines("    Caption.Text = 'Add'\n"),
     "line 3, object Button1, property Caption.Text: Caption has no properties of its own"},
    {"ValueForAnObject", WithButtonLines("    Font = 8\n"),
     "line 3, object Button1, property Font: Font is an object: set its properties one by one"},
    {"UnpublishedHandler", WithButtonLines("    OnClick = Button2Click\n"),
     "line 3, object Button1, property OnClick: TSmallForm publishes no handler named "
     "Button2Click"},
    {"HandlerAsString", WithButtonLines("    OnClick = 'Button1Click'\n"),
     "line 3, object Button1, property OnClick: expected the name of an event handler"},
    {"ComponentWithNoField",
     "object Form: TSmallForm\n  object Button1: TButton\n  end\n  object Button2: TButton\n  "
     "end\nend\n",
     "line 4, object Button2: TSmallForm publishes no field named Button2"},
    {"FieldWithNoComponent", "object Form: TSmallForm\n  Caption = 'Form'\nend\n",
     "line 1, object Form: the form publishes the field Button1 but the description has no "
     "component of that name"},
    {"FieldOfAnotherClass", "object Form: TSmallForm\n  object Button1: TMemo\n  end\nend\n",
     "line 2, object Button1: the published field Button1 is not of class TMemo"},
    {"DuplicateName",
     "object Form: TSmallForm\n  object Button1: TButton\n  end\n  object Button1: TButton\n  "
     "end\nend\n",
     "line 4, object Button1: a component named Button1 exists already"},
    {"ComponentInsideAComponent",
     "object Form: TSmallForm\n  object Button1: TButton\n    object Inner: TButton\n    end\n  "
     "end\nend\n",
     "line 3, object Button1: a TButton cannot hold other components"},

    // Values of the wrong kind, or out of their range.
    {"StringForInteger", WithButtonLines("    Left = 'ten'\n"),
     "line 3, object Button1, property Left: expected an integer, found a string"},
    {"IntegerForString", WithButtonLines("    Caption = 12\n"),
     "line 3, object Button1, property Caption: expected a string, found an integer"},
    {"SetForInteger", WithButtonLines("    TabOrder = []\n"),
     "line 3, object Button1, property TabOrder: expected an integer, found a set"},
    {"ListForString", WithButtonLines("    Caption = ('Add')\n"),
     "line 3, object Button1, property Caption: expected a string, found a list"},
    {"NotABoolean", WithButtonLines("    ParentFont = Yes\n"),
     "line 3, object Button1, property ParentFont: expected True or False, found Yes"},
    {"UnknownColour", WithButtonLines("    Color = clRed\n"),
     "line 3, object Button1, property Color: unknown colour clRed"},
    {"ColourOutOfRange", WithButtonLines("    Font.Color = 16777216\n"),
     "line 3, object Button1, property Font.Color: colour 16777216 is not an RGB value"},
    {"UnknownCharset", WithButtonLines("    Font.Charset = KLINGON_CHARSET\n"),
     "line 3, object Button1, property Font.Charset: unknown character set KLINGON_CHARSET"},
    {"CharsetOutOfRange", WithButtonLines("    Font.Charset = 256\n"),
     "line 3, object Button1, property Font.Charset: character set 256 is outside 0 to 255"},
    {"UnknownFontStyle", WithButtonLines("    Font.Style = [fsBold, fsWide]\n"),
     "line 3, object Button1, property Font.Style: unknown font style fsWide"},
    {"NoResolution", "object Form: TSmallForm\n  PixelsPerInch = 0\nend\n",
     "line 2, object Form, property PixelsPerInch: expected a positive integer, found 0"},
};

} // namespace xlist_test
