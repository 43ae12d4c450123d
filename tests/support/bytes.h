// Byte strings shown so that a failed comparison makes CR, LF, Ctrl-Z, NUL and
// every other control byte visible.
#pragma once

#include <string>
#include <string_view>

namespace testsupport {

// Printable ASCII stays as it is (a backslash is doubled); \r, \n and \0 are
// written as such, every other byte as \xHH. The mapping is one to one, so two
// escaped strings are equal exactly when the bytes are.
std::string escapeBytes(std::string_view bytes);

// Expects `actual` to equal `expected` byte for byte, showing both escaped.
#define EXPECT_BYTES_EQ(expected, actual) \
    EXPECT_EQ(::testsupport::escapeBytes(expected), ::testsupport::escapeBytes(actual))

}  // namespace testsupport
