#pragma once

#include <QObject>

class FrameScheduler;

// Counts the route depth of one shell branch: a push adds one, a pop or a removal takes one away
// but never below 0. After each of these events (a pop at depth 0 included) it notifies `changed`
// at the end of the next frame, each event with its own notice, so listeners rebuild after the
// navigation's frame and never during it.
class BranchNavigationObserver : public QObject {
    Q_OBJECT

public:
    explicit BranchNavigationObserver(FrameScheduler& frames, QObject* parent = nullptr);

    int depth() const { return depth_; }

    void didPush();
    // A pop or a removal.
    void didPop();

signals:
    void changed();

private:
    void notifyAfterFrame();

    FrameScheduler& frames_;
    int depth_ = 0;
};
