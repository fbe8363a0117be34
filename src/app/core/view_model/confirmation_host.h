#pragma once

#include "core/view_model/confirmation.h"
#include "core/view_model/dialog_host.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

// How a page's controller asks before it acts (every delete, the recording page's exit). The
// controller owns the host and shows it to QML as `confirmation`; the page holds one
// `AppConfirmDialog { host: controller.confirmation }`. In C++:
//
//     const LifeGuard alive(this);
//     const bool confirmed = co_await confirmation_.ask(Confirmation::deletion(title, message));
//     if (!alive || !confirmed) co_return;
//
// `ask` is true only when the user confirmed; dismissing, asking again before the answer (the
// earlier question gets false) and a host destroyed meanwhile all answer false. It never throws.
class ConfirmationHost : public DialogHost<Confirmation, bool> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A page's controller owns its confirmation host.")
    Q_PROPERTY(Confirmation question READ question NOTIFY editorChanged)

public:
    explicit ConfirmationHost(QObject* parent = nullptr);

    // The question asked last; an empty one before the first.
    Confirmation question() const { return *editor(); }

    [[nodiscard]] QCoro::Task<bool> ask(Confirmation question);

protected:
    std::optional<bool> resultOf(Confirmation& question) override;
};
