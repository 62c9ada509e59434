// Rich-text tags (styles, colours, sizes, links) on arbitrary text: parsed,
// laid out in a narrow rect (words kept whole, then cut between characters)
// and hit-tested for links.
#include <cstdint>
#include <string_view>

#include "engine/ui/text_metrics.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)Engine::StripRichText(text);
    Engine::TextLayoutSettings settings;
    settings.width = 40;
    settings.height = 40;
    for (bool breakLongWords : {false, true}) {
        settings.breakLongWords = breakLongWords;
        Engine::TextLayout layout =
            Engine::LayOutText(text, settings, Engine::FixedAdvanceTextMetrics());
        // Links are numbered in text order: along the runs they never go back.
        int last = -1;
        for (const Engine::TextLine& line : layout.lines)
            for (const Engine::TextRun& run : line.runs) {
                if (run.link < -1 || (run.link >= 0 && run.link < last)) __builtin_trap();
                if (run.link >= 0) last = run.link;
            }
    }
    return 0;
}
