#include "vcl/form_loader.h"

#include "vcl/class_registry.h"
#include "vcl/exception.h"
#include "vcl/form_reader/form_tree.h"
#include "vcl/property_table.h"

namespace vcl {

namespace {

using form_reader::ObjectNode;
using form_reader::PropertyNode;
using form_reader::Value;
using form_reader::ValueKind;

constexpr int StandardPixelsPerInch = 96;

using form_reader::FailAt;
using form_reader::Fault;

class Loader {
public:
  Loader(TForm& form, const TPublishedTable& published) : Form_(form), Published_(published) {}

  void Load(const ObjectNode& root) {
    if (root.ClassName != Published_.ClassName) {
      FailAt(root.Line, root.Name.Utf8(), "",
             {"the description is of class ", root.ClassName.Utf8(), ", the form is of class ",
              Published_.ClassName.Utf8()});
    }
    Form_.SetName(root.Name);
    SetProperties(Form_, TForm::Properties, root);
    for (const ObjectNode& child : root.Children) {
      CreateComponent(child);
    }
    for (const TPublishedField& field : Published_.Fields) {
      if (!Form_.FindComponent(field.Name)) {
        FailAt(root.Line, root.Name.Utf8(), "",
               {"the form publishes the field ", field.Name.Utf8(),
                " but the description has no component of that name"});
      }
    }
    // The layout is in the units of the resolution it was recorded at; the form holds it in
    // 96-dpi units, which the back end scales to the screen.
    if (Form_.PixelsPerInch() != StandardPixelsPerInch) {
      Form_.ScaleBy(StandardPixelsPerInch, Form_.PixelsPerInch());
    }
  }

private:
  void CreateComponent(const ObjectNode& node) {
    const ComponentClass* componentClass = FindComponentClass(node.ClassName.Utf8());
    if (!componentClass) {
      throw EClassNotFound(
          Fault(node.Line, node.Name.Utf8(), "", {"class ", node.ClassName.Utf8(), " not found"}));
    }
    if (!node.Children.empty()) {
      FailAt(node.Children.front().Line, node.Name.Utf8(), "",
             {"a ", node.ClassName.Utf8(), " cannot hold other components"});
    }
    if (Form_.FindComponent(node.Name)) {
      FailAt(node.Line, node.Name.Utf8(), "",
             {"a component named ", node.Name.Utf8(), " exists already"});
    }
    const TPublishedField* field = Published_.FindField(node.Name);
    if (!field) {
      FailAt(node.Line, node.Name.Utf8(), "",
             {Published_.ClassName.Utf8(), " publishes no field named ", node.Name.Utf8()});
    }
    TControl* control = componentClass->Create(&Form_);
    control->SetName(node.Name);
    control->SetParent(&Form_);
    if (!field->Bind(Form_, *control)) {
      FailAt(
          node.Line, node.Name.Utf8(), "",
          {"the published field ", node.Name.Utf8(), " is not of class ", node.ClassName.Utf8()});
    }
    SetProperties(*control, *componentClass->Properties, node);
  }

  void SetProperties(TObject& target, const PropertyTable& table, const ObjectNode& node) {
    for (const PropertyNode& property : node.Properties) {
      SetProperty(target, table, node, property);
    }
  }

  void SetProperty(TObject& object, const PropertyTable& objectTable, const ObjectNode& node,
                   const PropertyNode& property) {
    auto fail = [&](std::initializer_list<std::string_view> what) {
      FailAt(property.Line, node.Name.Utf8(), property.Path, what);
    };
    TObject* target = &object;
    const PropertyTable* table = &objectTable;
    std::string_view path = property.Path;
    for (;;) {
      size_t dot = path.find('.');
      std::string_view name = path.substr(0, dot);
      const Property* entry = table->Find(name);
      if (!entry) {
        fail({"unknown property ", name, " of ", table->ClassName});
      }
      if (dot == std::string_view::npos) {
        SetValue(*target, *entry, property.Value, fail);
        return;
      }
      if (entry->Kind != PropertyKind::Object) {
        fail({name, " has no properties of its own"});
      }
      target = &entry->GetObject(*target);
      table = entry->ObjectTable;
      path = path.substr(dot + 1);
    }
  }

  template <class Fail>
  void SetValue(TObject& target, const Property& entry, const Value& value, const Fail& fail) {
    switch (entry.Kind) {
    case PropertyKind::Value:
      try {
        entry.SetValue(target, value);
      } catch (const BadValue& bad) {
        fail({bad.What});
      }
      return;
    case PropertyKind::Event:
      if (value.Kind != ValueKind::Identifier) {
        fail({"expected the name of an event handler"});
      }
      if (const TPublishedHandler* handler = Published_.FindHandler(value.Text)) {
        entry.GetEvent(target) = handler->Bind(Form_);
        return;
      }
      fail({Published_.ClassName.Utf8(), " publishes no handler named ", value.Text.Utf8()});
      return;
    case PropertyKind::Object:
      fail({entry.Name, " is an object: set its properties one by one"});
      return;
    }
  }

  TForm& Form_;
  const TPublishedTable& Published_;
};

} // namespace

void LoadForm(TForm& form, const TPublishedTable& published, std::string_view description) {
  Loader(form, published).Load(form_reader::ParseFormText(description));
}

} // namespace vcl
