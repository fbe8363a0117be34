#include "core/view_model/confirmation_host.h"

#include <memory>

ConfirmationHost::ConfirmationHost(QObject* parent) : DialogHost(std::make_unique<Confirmation>(), parent) {}

QCoro::Task<bool> ConfirmationHost::ask(Confirmation question)
{
    auto asking = open(std::make_unique<Confirmation>(std::move(question)));
    const std::optional<bool> confirmed = co_await std::move(asking);
    co_return confirmed.value_or(false);
}

std::optional<bool> ConfirmationHost::resultOf(Confirmation&)
{
    // A question has nothing to fill in: confirming it is the answer.
    return true;
}
