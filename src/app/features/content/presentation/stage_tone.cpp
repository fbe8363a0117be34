/*
 * Maps a content stage to the tone it is coloured with.
 */
#include "features/content/presentation/stage_tone.h"

StageTone toneOf(ContentStage stage)
{
    switch (stage) {
    case ContentStage::awaitingRecording:
    case ContentStage::awaitingPublish:
        return StageTone::Warning;
    case ContentStage::recorded:
        return StageTone::Data;
    case ContentStage::editing:
    case ContentStage::published:
        return StageTone::Brand;
    case ContentStage::abandoned:
        return StageTone::Error;
    // Idea leaves the switch for the quiet tone below, as would a number that is no stage.
    case ContentStage::idea:
        break;
    }
    return StageTone::Quiet;
}
