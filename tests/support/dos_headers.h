// C headers as DOS editors leave them, of real size: CR LF line ends,
// enumerations among other code, and a Ctrl-Z with text behind it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace testsupport {

// About `size` bytes of CR LF header, then a Ctrl-Z and a block behind it
// that must never be read. At each offset of `loneCarriageReturns`, in
// increasing order, stands the lone carriage return of an opening line
// "typedef\r enum {", followed by its block.
std::string crlfHeader(std::size_t size, const std::vector<std::size_t>& loneCarriageReturns);

}  // namespace testsupport
