/*
 * Builds one editor state per platform and runs the page's filling, link check and save inputs
 * over them as a group. The list is filled once in the constructor, and the Qt parent owns its
 * entries. Switched-off editors add nothing to the check or the inputs.
 */
#include "features/content/presentation/publication_editors.h"

#include <algorithm>

PublicationEditors::PublicationEditors(ConfirmationHost& confirmation, std::shared_ptr<Clock> clock, QObject* parent)
    : QObject(parent)
{
    for (const ContentPlatform platform : allContentPlatforms) {
        editors_ << new PublicationEditorState(platform, confirmation, clock, this);
    }
}

QList<QObject*> PublicationEditors::editorObjects() const
{
    return {editors_.cbegin(), editors_.cend()};
}

PublicationEditorState& PublicationEditors::editor(ContentPlatform platform) const
{
    // The platform's numeric value is used as its position, so the enum must count from 0 in the
    // order of allContentPlatforms.
    return *editors_.at(int(platform));
}

void PublicationEditors::fill(const ContentItem& item)
{
    for (PublicationEditorState* state : editors_) {
        const auto stored = std::find_if(item.publications.cbegin(), item.publications.cend(),
                                         [state](const PlatformPublication& p) { return p.platform == state->platform(); });
        state->fill(stored == item.publications.cend() ? std::nullopt : std::optional(*stored));
    }
}

bool PublicationEditors::validateLinks()
{
    bool valid = true;
    for (PublicationEditorState* state : editors_) {
        if (state->isEnabled()) {
            // The call stands left of &&, so it still runs after an earlier link failed and every
            // wrong link shows its error.
            valid = state->validateLink() && valid;
        } else {
            state->clearLinkError();
        }
    }
    return valid;
}

QList<PlatformPublicationInput> PublicationEditors::inputs() const
{
    QList<PlatformPublicationInput> wanted;
    for (const PublicationEditorState* state : editors_) {
        if (state->isEnabled()) {
            wanted << state->toInput();
        }
    }
    return wanted;
}
