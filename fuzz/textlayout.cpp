// Texts shown in the app come from the backend as HTML: no input may crash the layout, loop,
// or give it an inconsistent shape (lines that skip characters, links or boxes out of range).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "kit/text/TextLayout.h"
#include "platform/sim/FixedFontMetrics.h"

namespace {

// Unlike assert, this also stops a build with NDEBUG set, and the fuzzer records the abort as a
// finding.
void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void checkLayout(const kit::TextLayout& layout) {
    const auto count = layout.charCount();
    std::uint32_t next = 0;
    for (const auto& line : layout.lines()) {
        // Lines must tile the text: each starts where the one before ended and none is empty, so
        // lines of 3 and 4 characters have to start at 0 and 3.
        check(line.firstChar == next && line.charCount > 0);
        check(std::isfinite(line.x) && std::isfinite(line.y) && line.height >= 0);
        next = line.firstChar + line.charCount;
    }
    check(next == count);
    for (const auto& link : layout.links()) {
        check(link.firstChar <= link.lastChar && link.lastChar < count);
    }
    // Runs one step past the last character: index count must yield no box, while a missing box
    // inside the text is accepted.
    for (std::uint32_t i = 0; i <= count; ++i) {
        auto box = layout.getCharBoundaries(i);
        check(i < count || !box);
        if (box) {
            check(std::isfinite(box->x) && box->width >= 0);
            int hit = layout.getCharIndexAtPoint(static_cast<float>(box->x + box->width / 2),
                                                 static_cast<float>(box->y + box->height / 2));
            // A miss (-1) or another character is accepted, since only the range of the answer is
            // checked.
            check(hit >= -1 && hit < static_cast<int>(count));
        }
    }
    std::size_t glyphs = 0;
    for (const auto& run : layout.runs()) {
        check(run.glyphBegin == glyphs);
        glyphs += run.glyphCount;
    }
    check(glyphs == layout.glyphs().size());
    check(layout.textHeight() >= 0 && std::isfinite(layout.textWidth()));
    platform::RenderList list;
    layout.appendTo(list, platform::Matrix{});
    check(list.glyphs.size() == glyphs);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static sim::FixedFontMetrics metrics;
    if (size < 2) {
        return 0;
    }
    // The first two bytes choose the settings, the rest is the text.
    const std::uint8_t options = data[0];
    kit::TextFormat format;
    format.size = static_cast<float>(1 + (data[1] & 0x3F));
    // The top two bits give a leading of -6, -2, 2 or 6 and the low six a size of 1 to 64, so 0xC5
    // means size 6 and leading 6.
    format.leading = static_cast<float>(static_cast<int>(data[1] >> 6) * 4 - 6);
    format.align = static_cast<kit::TextAlign>(options & 0x03);
    format.bold = (options & 0x04) != 0;
    kit::TextLayout layout(metrics);
    layout.setFormat(format);
    layout.setWordWrap((options & 0x08) != 0);
    layout.setMultiline((options & 0x10) == 0);
    layout.setWidth(static_cast<float>((options >> 5) * 15));
    std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
    // Plain text needs both top bits, which also feed the width, so it is laid out at 90 or 105
    // and HTML at 0 to 75.
    if ((options & 0x80) != 0 && (options & 0x40) != 0) {
        layout.setText(text);
    } else {
        layout.setHtmlText(text);
    }
    checkLayout(layout);
    return 0;
}
