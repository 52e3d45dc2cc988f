#pragma once

#include "vcl/unicode_string.h"

#include <functional>
#include <vector>

namespace vcl {

// What a form description may set on the objects of a class (see vcl/property_table.h).
struct PropertyTable;

// The root of every class-library object: polymorphic, never copied.
class TObject {
public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;
};

// Handler of a plain event such as a click; Sender is the object the event happened to.
using TNotifyEvent = std::function<void(TObject* Sender)>;

// An object with a name that may own others: owned components are destroyed with their owner,
// newest first, and a destroyed component leaves its owner's list.
class TComponent : public TObject {
public:
  explicit TComponent(TComponent* Owner);
  ~TComponent() override;

  TComponent* Owner() const noexcept { return Owner_; }
  const String& Name() const noexcept { return Name_; }
  void SetName(const String& name) { Name_ = name; }

  int ComponentCount() const noexcept { return static_cast<int>(Components_.size()); }
  TComponent* Components(int index) const { return Components_.at(static_cast<size_t>(index)); }
  // The owned component with this name, or null.
  TComponent* FindComponent(const String& name) const noexcept;
  // Destroys every owned component, newest first.
  void DestroyComponents() noexcept;

protected:
  // Forgets the owned components without destroying them, for an end of the process that
  // leaves them to the system.
  void AbandonComponents() noexcept { Components_.clear(); }

private:
  TComponent* Owner_;
  String Name_;
  std::vector<TComponent*> Components_;
};

} // namespace vcl
