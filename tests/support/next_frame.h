#pragma once

#include <QCoro/QCoroTask>

class QQuickWindow;

// Resumes once the window's next frame has been swapped; it asks for that frame, so it comes
// also when nothing changed. The render thread may swap several
// frames before the UI thread turns; the caller is resumed once all the same (awaiting
// frameSwapped itself would resume it once per queued frame).
[[nodiscard]] QCoro::Task<> nextFrame(QQuickWindow& window);
