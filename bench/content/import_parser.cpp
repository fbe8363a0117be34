// The paste-import parser on generated manuscripts of 10 KB, 100 KB and 1 MB (median of repeated
// parses each); its time should grow linearly with the text. The content board's benchmark prints
// the same series beside its frames.
#include "content/manuscript_parsing.h"
#include "support/statistics.h"

#include <QTextStream>

int main()
{
    const std::vector<manuscript_parsing::SizeTiming> series = manuscript_parsing::timeSizes();
    QTextStream out(stdout);
    out << "### Paste-import parser on generated manuscripts\n\n| measure | figure |\n|---|---|\n"
        << manuscript_parsing::tableRows(series) << "\nThe 1 MB parse takes "
        << bench::figure(manuscript_parsing::growth(series), 2)
        << " times the 100 KB one (goal: at most 12, linear).\n";
    return 0;
}
