#pragma once

#include "features/dashboard/model/today_overview.h"

#include <QCoro/QCoroTask>
#include <QString>

// What the Today view reads: the signed-in user's overview. Its task changes take the task change
// service, like every page's.
class TodayRepository {
public:
    static inline const QString userChangedMessage = QStringLiteral("User changed while loading Today.");

    virtual ~TodayRepository() = default;

    // The whole overview or a failure, never a part: StateError(UserSession::noCurrentUserMessage)
    // when nobody is signed in at the start or at any check during the load, StateError
    // (userChangedMessage) when another user is signed in by then, or the first failure of a read.
    [[nodiscard]] virtual QCoro::Task<TodayOverview> getOverview() = 0;
};
