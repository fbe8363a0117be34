#pragma once

#include <QString>

#include <stdexcept>

// Thrown by an action that can stop for more than one reason the user should read (which check
// failed, what was refused): its outcome carries `text` in place of the action's fixed failure
// text. An empty text tells nothing, for a stop the page shows otherwise (a field's own error).
class ActionFailure : public std::runtime_error {
public:
    explicit ActionFailure(QString text) : std::runtime_error(text.toStdString()), text_(std::move(text)) {}

    const QString& text() const { return text_; }

private:
    QString text_;
};
