#include "cases.h"

#include "case_files.h"

#include <algorithm>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace xlist_test {
namespace {

using nlohmann::json;

// A file of the table, parsed; a missing or damaged file throws, naming it.
json Read(std::string_view fileName) {
  for (const vcl::EmbeddedResource& file : CaseFiles) {
    if (file.Name == fileName) {
      try {
        return json::parse(file.Bytes);
      } catch (const json::exception& error) {
        throw std::runtime_error("tests/shared/cases/" + std::string(fileName) + ": " +
                                 error.what());
      }
    }
  }
  throw std::runtime_error("tests/shared/cases/" + std::string(fileName) + " is not embedded");
}

Press PressNamed(const std::string& name) {
  if (name == "Add") {
    return Press::Add;
  }
  if (name == "Remove") {
    return Press::Remove;
  }
  throw std::runtime_error("presses.json: no button " + name);
}

StoredLayout LayoutOf(const json& entry) {
  return {entry.at("name"),  entry.at("caption"), entry.at("left"),       entry.at("top"),
          entry.at("width"), entry.at("height"),  entry.at("font_height")};
}

Rgb ColourOf(const json& entry) {
  return {entry.at(0), entry.at(1), entry.at(2)};
}

const json& HostileTexts() {
  static const json texts = Read("hostile_texts.json");
  return texts;
}

template <typename Value>
Value Named(const json& row, const char* field,
            std::initializer_list<std::pair<std::string_view, Value>> names) {
  const std::string name = row.at(field);
  for (const auto& [text, value] : names) {
    if (text == name) {
      return value;
    }
  }
  throw std::invalid_argument("long_lines.json: " + std::string(field) + " \"" + name +
                              "\" is none of those known");
}

const json& LongLines() {
  static const json table = Read("long_lines.json");
  return table;
}

} // namespace

const std::vector<PressCase>& PressCases() {
  static const std::vector<PressCase> cases = [] {
    const json table = Read("presses.json");
    std::vector<PressCase> read;
    for (const json& entry : table.at("cases")) {
      PressCase pressCase{entry.at("name"), {}, entry.at("lines")};
      for (const json& press : entry.at("presses")) {
        pressCase.Presses.push_back(PressNamed(press));
      }
      read.push_back(std::move(pressCase));
    }
    return read;
  }();
  return cases;
}

const StoredMainWindow& Stored() {
  static const StoredMainWindow stored = [] {
    const json layout = Read("layout.json");
    StoredMainWindow read{LayoutOf(layout.at("window")),
                          {},
                          layout.at("tab_order"),
                          layout.at("font_family"),
                          ColourOf(layout.at("box_colour")),
                          ColourOf(layout.at("text_colour")),
                          layout.at("classic_frame").at("side"),
                          layout.at("classic_frame").at("top")};
    for (const json& control : layout.at("controls")) {
      read.Controls.push_back(LayoutOf(control));
    }
    return read;
  }();
  return stored;
}

const StoredLayout& StoredControl(std::string_view name) {
  for (const StoredLayout& control : StoredControls()) {
    if (name == control.Name) {
      return control;
    }
  }
  throw std::out_of_range("the main window has no control " + std::string(name));
}

std::string HostileText(const std::string& lineBreak, std::size_t longWord) {
  const json& texts = HostileTexts();
  const std::string character = texts.at("long_word").at("character");
  std::string text;
  for (std::size_t i = 0; i < longWord; ++i) {
    text += character;
  }
  text += lineBreak;
  for (const json& line : texts.at("lines")) {
    text += line.at("text").get<std::string>() + lineBreak;
  }
  const std::string filler = texts.at("filler").get<std::string>() + lineBreak;
  const std::size_t size = texts.at("size");
  while (text.size() < size) {
    text += filler;
  }
  return text + texts.at("last").get<std::string>();
}

std::size_t HostileLongWordLength(std::size_t longest) {
  const std::size_t length = HostileTexts().at("long_word").at("length");
  return longest != 0 ? std::min(length, longest) : length;
}

const std::vector<std::string>& TypedTexts() {
  static const std::vector<std::string> typed = HostileTexts().at("typed");
  return typed;
}

const std::vector<LongLineCase>& LongLineCases() {
  static const std::vector<LongLineCase> cases = [] {
    std::vector<LongLineCase> rows;
    for (const json& row : LongLines().at("rows")) {
      rows.push_back(
          {row.at("name"),
           Named<LineLimit>(row, "limit",
                            {{"longest_word", LineLimit::LongestWord},
                             {"longest_wrapped_line", LineLimit::LongestWrappedLine},
                             {"piece_length", LineLimit::PieceLength},
                             {"none", LineLimit::None}}),
           row.value("length", std::size_t{0}), row.at("over"),
           Named<LinePut>(row, "put", {{"added", LinePut::Added}, {"pasted", LinePut::Pasted}}),
           Named<LineLayout>(row, "layout",
                             {{"at_words", LineLayout::AtWords},
                              {"anywhere", LineLayout::Anywhere},
                              {"unwrapped", LineLayout::Unwrapped},
                              {"whole", LineLayout::Whole},
                              {"pieces", LineLayout::Pieces},
                              {"kept", LineLayout::Kept}})});
    }
    return rows;
  }();
  return cases;
}

const std::string& LongLineSentence() {
  static const std::string sentence = LongLines().at("sentence");
  return sentence;
}

const std::vector<LargePasteCase>& LargePasteCases() {
  static const std::vector<LargePasteCase> cases = [] {
    const json table = Read("large_pastes.json");
    std::vector<LargePasteCase> rows;
    for (const json& row : table.at("rows")) {
      rows.push_back({row.at("name"), row.at("lines"), row.at("line_length")});
    }
    return rows;
  }();
  return cases;
}

std::string LargePasteText(const LargePasteCase& paste, const std::string& lineBreak) {
  static const std::string words = Read("large_pastes.json").at("words");
  std::string source;
  while (source.size() < paste.LineLength) {
    source += words;
  }
  const std::string line = source.substr(0, paste.LineLength) + lineBreak;
  std::string text;
  text.reserve(line.size() * paste.Lines);
  for (std::size_t i = 0; i < paste.Lines; ++i) {
    text += line;
  }
  return text;
}

const std::vector<BrokenDescription>& BrokenDescriptions() {
  static const std::vector<BrokenDescription> cases = [] {
    const json table = Read("refused_descriptions.json");
    std::vector<BrokenDescription> read;
    for (const json& entry : table.at("cases")) {
      read.push_back({entry.at("name"), entry.at("text"), entry.at("message"),
                      entry.value("class_not_found", false)});
    }
    return read;
  }();
  return cases;
}

} // namespace xlist_test
