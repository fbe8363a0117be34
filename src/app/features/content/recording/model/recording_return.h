#pragma once

#include <QMetaType>

#include <optional>

// Why a recording left the content item's stage as it was.
enum class RecordingStageNote { alreadyBeyondRecording, abandoned };

// What the recording route hands back to the page that opened it once a recording changed the
// content item or its production tasks. A route closed without a recording hands back nothing.
struct RecordingReturn {
    bool stageChanged = false;
    int completedTaskCount = 0;
    std::optional<RecordingStageNote> stageNote;
    bool taskCompletionFailed = false;

    // The item or its tasks may have changed, so whoever shows them reads them again.
    bool touchedContent() const { return stageChanged || completedTaskCount > 0 || taskCompletionFailed; }
};

Q_DECLARE_METATYPE(RecordingReturn)
