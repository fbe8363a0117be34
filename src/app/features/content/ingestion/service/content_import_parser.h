#pragma once

#include "features/content/ingestion/model/content_import_parse_result.h"

#include <QString>

class Clock;

// Turns a pasted manuscript into a ContentDraft without losing any of it. Fields are found by
// Markdown headings ("## Hook") or label lines ("标题：…", "Cover Subtitle: …"); a first heading
// that is no label is the title; lines that belong to no field are appended to the script, and
// text without any structure becomes the script as a whole. The untouched input is kept as the
// draft's raw source text. White space is Unicode white space (the ideographic and the no-break
// space included). Never fails: any text, the empty one included, gives a draft. The clock stamps
// the draft's origin and its request id ("paste-" and the time in microseconds).
class ContentImportParser {
public:
    static constexpr int titleLimit = 120;

    explicit ContentImportParser(const Clock& clock) : clock_(clock) {}

    ContentImportParseResult parse(const QString& text) const;

private:
    const Clock& clock_;
};
