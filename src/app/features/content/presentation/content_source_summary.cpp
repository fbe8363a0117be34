/*
 * Flattens a content item's stored source record into the plain strings the detail page binds to.
 * `of` maps the source kind to a fixed label and turns an absent text into an empty one, so the
 * page has no optionals to handle.
 */
#include "features/content/presentation/content_source_summary.h"

#include "features/content/model/content_source.h"

namespace {

QString typeLabelOf(ContentSourceType type)
{
    switch (type) {
    case ContentSourceType::manual:
        return QStringLiteral("手工创建");
    case ContentSourceType::paste:
        return QStringLiteral("粘贴导入");
    case ContentSourceType::agent:
        return QStringLiteral("Agent Direct Push");
    case ContentSourceType::ostrelAi:
        return QStringLiteral("Ostrel AI");
    case ContentSourceType::inbox:
        return QStringLiteral("Inbox");
    case ContentSourceType::sourceTransform:
        return QStringLiteral("Source Transform");
    }
    // The switch has no default on purpose of coverage: each new ContentSourceType needs its own
    // case, because reaching this point is undefined behaviour.
    Q_UNREACHABLE();
    return {};
}

} // namespace

ContentSourceSummary ContentSourceSummary::of(const ContentSource& source)
{
    // The trimmed copy only decides emptiness: "  a " keeps its blanks, while " \n " becomes
    // empty.
    const QString rawText = source.rawSourceText.value_or(QString());
    return {.typeLabel = typeLabelOf(source.sourceType),
            .name = source.sourceName.value_or(QString()),
            .agent = source.sourceAgent.value_or(QString()),
            .originalUrl = source.originalUrl.value_or(QString()),
            .rawText = rawText.trimmed().isEmpty() ? QString() : rawText};
}
