#pragma once

#include <QString>

#include <vector>

// Pasted manuscripts of a given size, generated, and the parser timed on them: the series that the
// import parser's benchmark and the content board's benchmark (which sets it against its frames)
// both print.
namespace manuscript_parsing {

// A manuscript of about `bytes` bytes of UTF-8: a title heading, labelled lines with ASCII and
// full-width colons, the script's paragraphs under headings of their own, visual notes and topics.
QString generate(int bytes);

struct SizeTiming {
    int bytes = 0;
    // Median of the repetitions, in milliseconds.
    double median = 0;
};

// The parser on manuscripts of 10 KB, 100 KB and 1 MB, smallest first.
std::vector<SizeTiming> timeSizes();

// The 1 MB median over the 100 KB one (linear: about 10).
double growth(const std::vector<SizeTiming>& series);

// The series as rows of a Markdown table of two columns.
QString tableRows(const std::vector<SizeTiming>& series);

} // namespace manuscript_parsing
