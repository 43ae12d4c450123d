/*
 * Escapes a string byte by byte, keeping no state from one byte to the next.
 */
#include "bytes.h"

namespace testsupport {

std::string escapeBytes(std::string_view bytes) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string shown;
    for (char c : bytes) {
        // char may be signed; without this, 0x9F could be negative and index kHex out of range.
        auto byte = static_cast<unsigned char>(c);
        switch (c) {
            // Doubled so that a backslash followed by n does not look like an LF.
            case '\\':
                shown += "\\\\";
                break;
            case '\r':
                shown += "\\r";
                break;
            case '\n':
                shown += "\\n";
                break;
            case '\0':
                shown += "\\0";
                break;
            default:
                if (byte >= 0x20 && byte < 0x7f) {
                    shown += c;
                } else {
                    shown += "\\x";
                    // High four bits first: 0x1A is shown as \x1A.
                    shown += kHex[byte >> 4];
                    shown += kHex[byte & 0xf];
                }
        }
    }
    return shown;
}

}  // namespace testsupport
