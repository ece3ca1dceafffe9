// The choice of a whole file's encoding against the UTF-8 check it adds to:
// 4 MB of measurement lines, with the one character beyond ASCII at the end
// (every character is judged) or at the start (the first that belongs ends
// the judging).
#include "platform/os/text_encoding.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string Lines(const std::string& head, const std::string& tail)
{
    std::string text = head;
    while (text.size() < (std::size_t(4) << 20))
        text += "Punkt  12, 40.012345, -20.004321, 0.000000, Kunde Bohrung\r\n";
    return text + tail;
}

void IsValidUtf8(benchmark::State& state, const std::string& text)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::isValidUtf8(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void TextEncodingOf(benchmark::State& state, const std::string& text)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::textEncodingOf(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

const std::string kLoneAtEnd = Lines("", "Bohrung \xD8\xB1" "0,01\r\n");
const std::string kUmlautAtStart = Lines("Pr\xC3\xBC" "fer\r\n", "");

} // namespace

BENCHMARK_CAPTURE(IsValidUtf8, lone_letter_at_end, kLoneAtEnd);
BENCHMARK_CAPTURE(TextEncodingOf, lone_letter_at_end, kLoneAtEnd);
BENCHMARK_CAPTURE(IsValidUtf8, umlaut_at_start, kUmlautAtStart);
BENCHMARK_CAPTURE(TextEncodingOf, umlaut_at_start, kUmlautAtStart);
