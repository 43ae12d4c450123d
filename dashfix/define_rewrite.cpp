#include "define_rewrite.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace dashfix {

namespace {

constexpr std::string_view kDashDefine = "-define";
// A "-define" that the next block completes starts in this many last bytes.
constexpr std::size_t kHeldBack = kDashDefine.size() - 1;

}  // namespace

void rewriteDefines(dostext::DosReader& in, dostext::DosWriter& out) {
    bool rewritten = false;  // the current line's "-define" has been turned
    for (;;) {
        std::string_view data = in.buffered();
        const void* lineFeed = data.empty() ? nullptr : std::memchr(data.data(), '\n', data.size());
        std::string_view text = data.substr(
            0, lineFeed != nullptr ? static_cast<std::size_t>(static_cast<const char*>(lineFeed) - data.data())
                                   : data.size());

        std::size_t found = rewritten ? std::string_view::npos : text.find(kDashDefine);
        if (found != std::string_view::npos) {
            out.write(text.substr(0, found));
            out.write("#");
            out.write(text.substr(found + 1));
            in.consume(text.size());
            rewritten = true;
        } else {
            bool lineGoesOn = lineFeed == nullptr && !in.atEnd();
            std::size_t held = lineGoesOn && !rewritten ? std::min(text.size(), kHeldBack) : 0;
            out.write(text.substr(0, text.size() - held));
            in.consume(text.size() - held);
        }

        if (lineFeed != nullptr) {
            in.consume(1);
            out.endLine();
            out.flush();
            rewritten = false;
        } else if (!in.fill() && in.buffered().empty()) {
            // The end of the data: what came after the last line feed, if
            // anything, was the last line.
            out.endLine();
            out.flush();
            return;
        }
    }
}

}  // namespace dashfix
