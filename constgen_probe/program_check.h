// The source that the program's own build compiles among its sources, so
// that the values OUTPUT gives are held against the very compile that uses
// them: its compiler, flags, folders, precompiled headers and language. It
// includes INPUT and, for each value, declares a file-scope array type whose
// size is negative when the program's value differs: the program's build
// fails with one error a value, at the line of INPUT (or of the constants
// file) that gave it, the array's name naming OUTPUT and the value's name.
//
// It compiles clean under every standard from C90 and C++98 on, with
// -pedantic-errors and every warning made an error: no long long constant
// (values beyond 32 bits are compared in halves), no static_assert, no #line
// above 32767 where the standard has none, no cast, no comparison a
// compiler calls always true. A value's sign is held too, so that no
// conversion makes -1 equal to 4294967295.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "enumeration_list.h"
#include "values_object.h"

namespace constgen_probe {

// `input` is the header by its full name, which it is included by unless
// `list` says how the program finds it; `outputName` the name OUTPUT is known by in the messages; `values` one
// for each enumerator of `list`, in order.
std::string programCheckSource(std::string_view input, std::string_view outputName, const EnumerationList& list,
                               const std::vector<Value>& values);

}  // namespace constgen_probe
