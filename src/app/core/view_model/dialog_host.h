#pragma once

#include "core/utils/completer.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

// What the dialog of an awaited host talks to: it opens on `opened`, closes on `closed`, shows
// `editor` and calls `finish` as it closes (with the primary button, or without a result).
class DialogHostBase : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A page's controller owns its dialog hosts.")
    Q_PROPERTY(QObject* editor READ editorObject NOTIFY editorChanged)

public:
    using QObject::QObject;

    // Null when the editor is a value (the concrete host shows it as a property of its own).
    virtual QObject* editorObject() const = 0;

    Q_INVOKABLE void finish(bool confirmed) { answer(confirmed); }

signals:
    void editorChanged();
    // The dialog should open on `editor`.
    void opened();
    // The wait of the last opening was answered; a dialog still open closes.
    void closed();

protected:
    virtual void answer(bool confirmed) = 0;
};

// How a page's controller opens a dialog with a result and awaits it. The controller owns the host
// (a small Q_OBJECT subclass that shows `editor` to QML under its own type) and shows it to QML as
// a property; the page holds one dialog bound to it. In C++:
//
//     const LifeGuard alive(this);
//     const std::optional<Draft> draft = co_await editorHost_.open(std::make_unique<Editor>(...));
//     if (!alive || !draft) co_return;          // dismissed, replaced, or the page is gone
//
// `open` shows the editor and completes with the result when the user confirms, or none when the
// dialog is dismissed, when it is opened again before it answered (the earlier wait gets none), or
// when the host is destroyed while it waits. It never throws. The result comes from the editor
// through the subclass's `resultOf`, asked once, when the user confirms; an editor with nothing
// ready (none) answers none. The host owns the editor of the last opening until the next one, so
// the dialog never sees a missing editor once it opened; an editor given to the constructor stands
// in before the first opening. An editor that is a QObject goes later, not at once, since the
// dialog may still read it while it rebinds. `Editor` may also be a plain value (a gadget).
template <typename Editor, typename Result>
class DialogHost : public DialogHostBase {
public:
    explicit DialogHost(std::unique_ptr<Editor> idle = nullptr, QObject* parent = nullptr)
        : DialogHostBase(parent), editor_(std::move(idle))
    {
    }

    ~DialogHost() override
    {
        if (waiting_) {
            waiting_->complete(std::nullopt);
        }
    }

    Editor* editor() const { return editor_.get(); }

    QObject* editorObject() const override
    {
        if constexpr (std::is_base_of_v<QObject, Editor>) {
            return editor_.get();
        } else {
            return nullptr;
        }
    }

    [[nodiscard]] QCoro::Task<std::optional<Result>> open(std::unique_ptr<Editor> editor)
    {
        answer(false);
        discardLater(std::exchange(editor_, std::move(editor)));
        waiting_ = std::make_unique<Completer<std::optional<Result>>>();
        auto waiting = waiting_->wait();
        emit opened();
        co_return co_await std::move(waiting);
    }

protected:
    // The result of a confirmed dialog: what the editor holds, or none when it has nothing ready.
    virtual std::optional<Result> resultOf(Editor& editor) = 0;

private:
    void answer(bool confirmed) override
    {
        if (!waiting_ || waiting_->isCompleted()) {
            return;
        }
        waiting_->complete(confirmed && editor_ ? resultOf(*editor_) : std::nullopt);
        emit closed();
    }

    // Tells the dialog about the new editor first, so it never binds to a deleted one.
    void discardLater(std::unique_ptr<Editor> previous)
    {
        emit editorChanged();
        if constexpr (std::is_base_of_v<QObject, Editor>) {
            if (previous) {
                previous.release()->deleteLater();
            }
        }
    }

    std::unique_ptr<Editor> editor_;
    std::unique_ptr<Completer<std::optional<Result>>> waiting_;
};
