#pragma once

#include "vcl/unicode_string.h"

#include <exception>

namespace vcl {

// The root of the class library's exceptions. Everything it raises derives from here, so the
// entry point can catch the whole family at once; it is a std::exception as well.
class Exception : public std::exception {
public:
  explicit Exception(String message) : Message(std::move(message)) {}
  const char* what() const noexcept override { return Message.c_str(); }

  String Message;
};

// A form description that cannot be read: the message names the line, object and property.
class EReadError : public Exception {
public:
  using Exception::Exception;
};

// A form description names a class that is not registered.
class EClassNotFound : public EReadError {
public:
  using EReadError::EReadError;
};

// A resource the program carries (form description, icon) is not there.
class EResNotFound : public Exception {
public:
  using Exception::Exception;
};

// A picture the program carries (the icon) is there but cannot be read.
class EInvalidGraphic : public Exception {
public:
  using Exception::Exception;
};

// An allocation failed. Shown as "Out of memory"; the short message needs no heap of its own.
class EOutOfMemory : public Exception {
public:
  EOutOfMemory() : Exception("Out of memory") {}
};

// An index outside a string list.
class EStringListError : public Exception {
public:
  using Exception::Exception;
};

// The window system or the toolkit cannot do what was asked (no display, for instance).
class EPlatformError : public Exception {
public:
  using Exception::Exception;
};

} // namespace vcl
