#pragma once

#include "../sync/sync_fixture.h"
#include "fake_inbox_repository.h"
#include "features/inbox/provider/inbox_view_model.h"

#include <QList>
#include <QStringList>
#include <QTest>

#include <memory>

inline QStringList idsOf(const QList<InboxItem>& items)
{
    QStringList ids;
    for (const InboxItem& item : items) {
        ids << item.id;
    }
    return ids;
}

// The library's view model over a coordinator with fake stages and a fake repository holding one
// item of each type and of each status.
struct LibraryUnderTest : SyncFixture {
    explicit LibraryUnderTest(bool signedIn = true)
    {
        repository.all.value = {
            inboxItemOf(QStringLiteral("idea"), InboxType::idea, InboxStatus::unprocessed),
            inboxItemOf(QStringLiteral("talk"), InboxType::discussionSummary, InboxStatus::processing),
            inboxItemOf(QStringLiteral("link"), InboxType::reference, InboxStatus::converted),
            inboxItemOf(QStringLiteral("old-idea"), InboxType::idea, InboxStatus::archived),
            inboxItemOf(QStringLiteral("old-link"), InboxType::reference, InboxStatus::unprocessed),
        };
        if (signedIn) {
            signIn();
        }
        viewModel = std::make_unique<InboxViewModel>(session, repository, sync(), changes);
    }

    // The list's load ends before the test does, so none is left waiting on the database.
    ~LibraryUnderTest()
    {
        QTRY_VERIFY(!viewModel->isLoading());
        viewModel->dispose();
    }

    QStringList loadedIds() const { return idsOf(viewModel->items()); }
    QStringList visibleIds() const { return idsOf(viewModel->visibleItems()); }

    FakeInboxRepository repository{changes};
    std::unique_ptr<InboxViewModel> viewModel;
};
