// The text engine's cost on its own: one layout of a short name, of a wrapped article paragraph
// (plain and in the HTML subset) and of a wrapped paragraph in several scripts, measured with the
// simulator's font-file metrics, whose caches are warm after the first pass as on a device.
#include <benchmark/benchmark.h>

#include <string>

#include "kit/text/TextLayout.h"
#include "platform/sim/SimFontMetrics.h"

namespace {

const std::string ARTICLE =
    "The defending champion needed three sets and two hours and forty minutes to get past the "
    "qualifier on the centre court, saving four break points in the final game before a "
    "forehand down the line sealed it. \"I knew she would not give me anything for free,\" she "
    "said afterwards, with the sun going down behind the stands and the crowd still on its "
    "feet. The second-round match against the Wójcik-Szczepańska pair is set for Wednesday.";

const std::string ARTICLE_HTML =
    "<p>The defending champion needed <b>three sets</b> and two hours and forty minutes to get "
    "past the qualifier on the centre court, saving four break points in the final game.</p>"
    "<p><i>\"I knew she would not give me anything for free,\"</i> she said afterwards, with the "
    "crowd still on its feet. Tickets: <a href=\"http://127.0.0.1/tickets\">box office</a>.</p>";

const std::string SCRIPTS =
    "Ελένη Παπαδοπούλου κέρδισε τον τελικό. Анастасия Кузнецова вышла в полуфинал. "
    "李娜在中心球场以两盘获胜。 大坂なおみが決勝へ進出しました。 🎾🏆 Zoë O'Brien-Smith/Ng.";

void layoutOnce(benchmark::State& state, const std::string& text, bool html, float width) {
    sim::SimFontMetrics metrics;
    kit::TextFormat format;
    format.size = 14;
    std::size_t lines = 0;
    for (auto _ : state) {
        kit::TextLayout layout(metrics);
        layout.setFormat(format);
        layout.setWordWrap(width > 0);
        layout.setWidth(width);
        if (html) {
            layout.setHtmlText(text);
        } else {
            layout.setText(text);
        }
        lines = layout.lines().size();
        benchmark::DoNotOptimize(layout.glyphs().data());
    }
    state.counters["lines"] = static_cast<double>(lines);
}

void BM_TextShortName(benchmark::State& state) {
    layoutOnce(state, "Wójcik-Szczepańska", false, 0);
}
BENCHMARK(BM_TextShortName);

void BM_TextArticleWrapped(benchmark::State& state) {
    layoutOnce(state, ARTICLE, false, 284);
}
BENCHMARK(BM_TextArticleWrapped);

void BM_TextArticleHtmlWrapped(benchmark::State& state) {
    layoutOnce(state, ARTICLE_HTML, true, 284);
}
BENCHMARK(BM_TextArticleHtmlWrapped);

void BM_TextScriptsWrapped(benchmark::State& state) {
    layoutOnce(state, SCRIPTS, false, 284);
}
BENCHMARK(BM_TextScriptsWrapped);

}  // namespace

BENCHMARK_MAIN();
