#include "features/content/ai_creation/service/ai_content_response_parser.h"

#include "core/utils/json.h"
#include "core/utils/json_string_list.h"
#include "features/content/ingestion/service/content_draft_normalization.h"
#include "features/planning/repository/planning_input.h"

#include <string_view>

namespace {

// From the first "{" to the last "}": this unwraps a code fence, with or without its "json" tag,
// and drops any sentence the model put before or after the object.
QString objectText(const QString& answer)
{
    const qsizetype first = answer.indexOf(u'{');
    const qsizetype last = answer.lastIndexOf(u'}');
    if (first < 0 || last < first) {
        throw AiContentResponseException(QStringLiteral("模型没有返回可解析的 ContentDraft。"));
    }
    return answer.mid(first, last - first + 1);
}

Json decoded(const QString& text)
{
    try {
        return json::parse(text);
    } catch (const JsonFormatError&) {
        throw AiContentResponseException(QStringLiteral("模型没有返回合法的 JSON，请重新生成。"));
    }
}

// A field counts only as a string with some text in it.
std::optional<QString> textAt(const Json& object, std::string_view key)
{
    return planning_input::optionalText(json::stringAt(object, key));
}

// Leading "#"s go and blank topics are dropped, as in every draft: a model often writes hashtags.
QStringList topicsOf(const Json& object)
{
    const auto found = object.find("topics");
    return found == object.end() ? QStringList()
                                 : content_draft_normalization::normalizeTopics(json::stringElements(*found));
}

} // namespace

ParsedAiContent AiContentResponseParser::parse(const QString& text) const
{
    // Text from "{" to "}" that decodes is always an object, so no other shape gets this far.
    const Json object = decoded(objectText(text));
    const std::optional<QString> title = textAt(object, "title");
    const std::optional<QString> script = textAt(object, "script");
    if (!title || !script) {
        throw AiContentResponseException(QStringLiteral("模型响应缺少标题或完整稿件。"));
    }
    return ParsedAiContent{
        .title = *title,
        .subtitle = textAt(object, "subtitle"),
        .summary = textAt(object, "summary"),
        .hook = textAt(object, "hook"),
        .script = *script,
        .visualPlan = textAt(object, "visualPlan"),
        .coverTitle = textAt(object, "coverTitle"),
        .coverSubtitle = textAt(object, "coverSubtitle"),
        .topics = topicsOf(object),
    };
}
