/*
 * Updates the depth at once but hands the notice to the frame scheduler, so a listener reads the
 * depth as it is by then, later events included.
 */
#include "core/router/branch_navigation_observer.h"

#include "core/platform/frame_scheduler.h"

BranchNavigationObserver::BranchNavigationObserver(FrameScheduler& frames, QObject* parent)
    : QObject(parent), frames_(frames)
{
}

void BranchNavigationObserver::didPush()
{
    ++depth_;
    notifyAfterFrame();
}

void BranchNavigationObserver::didPop()
{
    if (depth_ > 0) {
        --depth_;
    }
    notifyAfterFrame();
}

void BranchNavigationObserver::notifyAfterFrame()
{
    frames_.afterNextFrame(*this, [this] { emit changed(); });
}
