/*
 * Turns pasted text into a content draft by recognising headings and labelled lines. parse()
 * unifies the line ends and feeds the lines in order to a SectionCollector, which remembers the
 * current section between calls. Once the last line is read, ParsedFields settles the title and
 * the script, with fallbacks for text that fits no section, and notes a hint for each fallback.
 * parse() takes the remaining fields directly from the collector and adds an origin that keeps the
 * text as it was pasted.
 */
#include "features/content/ingestion/service/content_import_parser.h"

#include "core/platform/clock.h"
#include "features/content/ingestion/service/content_draft_normalization.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringTokenizer>

#include <array>
#include <initializer_list>
#include <optional>
#include <utility>

namespace {

// The enumerators serve as array indices in SectionCollector, so they must stay consecutive from
// zero and sectionCount must grow with them.
enum class Section { title, subtitle, summary, hook, script, visualPlan, coverTitle, coverSubtitle, topics, notes };
constexpr std::size_t sectionCount = 10;

// The hints are returned to the caller as the result's issues. In order they say that no fields
// were recognised and the whole text was kept as the script, that unassigned paragraphs were
// appended to the script, and that no title was found and one should be confirmed before creating.
const QString noStructureHint = QStringLiteral("未识别到明确字段，已将完整原文保留为口播稿。");
const QString unassignedHint = QStringLiteral("未归类的段落已追加到口播稿，原文仍完整保留。");
const QString noTitleHint = QStringLiteral("未识别到标题，请在创建前确认标题。");
const QString ellipsis = QStringLiteral("...");

// Without the option "\s" is ASCII white space only, and a manuscript typed with an input method
// is full of ideographic and no-break spaces.
QRegularExpression unicodePattern(const char16_t* pattern)
{
    return QRegularExpression(QString::fromUtf16(pattern), QRegularExpression::UseUnicodePropertiesOption);
}

std::optional<Section> sectionForLabel(const QString& label)
{
    static const QRegularExpression separators = unicodePattern(uR"([\s_-]+)");
    static const QHash<QString, Section> sections = [] {
        // Spellings must be written in lower case and without spaces, underscores or hyphens,
        // because the lookup strips those from the label; an entry such as "cover-title" could
        // never match.
        const std::initializer_list<std::pair<Section, QStringList>> table = {
            {Section::title, {"标题", "title"}},
            {Section::subtitle, {"副标题", "subtitle"}},
            {Section::summary, {"简介", "摘要", "summary"}},
            {Section::hook, {"hook", "开头", "钩子"}},
            {Section::script, {"口播稿", "正文", "脚本", "script"}},
            {Section::visualPlan, {"画面方案", "画面", "visualplan"}},
            {Section::coverTitle, {"封面标题", "封面", "covertitle"}},
            {Section::coverSubtitle, {"封面副标题", "coversubtitle"}},
            {Section::topics, {"关联话题", "话题", "标签", "topics", "tags"}},
            {Section::notes, {"备注", "notes"}},
        };
        QHash<QString, Section> bySpelling;
        for (const auto& [section, labels] : table) {
            for (const QString& label : labels) {
                bySpelling.insert(label, section);
            }
        }
        return bySpelling;
    }();
    // " Cover-Title " is trimmed, lowered to "cover-title" and stripped to "covertitle", which
    // finds Section::coverTitle.
    const auto found = sections.constFind(label.trimmed().toLower().remove(separators));
    return found == sections.constEnd() ? std::nullopt : std::optional(*found);
}

QString withoutTrailingSpace(const QString& line)
{
    qsizetype end = line.size();
    while (end > 0 && line.at(end - 1).isSpace()) {
        --end;
    }
    return line.left(end);
}

// Cut between whole characters: half of a surrogate pair would leave broken text in the item.
QString shortenedTitle(const QString& title)
{
    if (title.size() <= ContentImportParser::titleLimit) {
        return title;
    }
    // Leaves room for the dots, so the result never exceeds the limit, counted in UTF-16 units.
    // With a limit of 10, a title of 12 units would keep 7 and the 3 dots, or 6 and the dots if
    // the seventh were a high surrogate.
    qsizetype cut = ContentImportParser::titleLimit - ellipsis.size();
    if (title.at(cut - 1).isHighSurrogate()) {
        --cut;
    }
    return title.left(cut) + ellipsis;
}

// The first line of `text` that is not empty once trimmed and stripped of its leading "#"s.
std::optional<QString> candidateTitle(const QString& text)
{
    static const QRegularExpression leadingHashes = unicodePattern(uR"(^#+\s*)");
    for (const QStringView line : QStringTokenizer(text, u'\n')) {
        // Trimming comes first because the pattern is anchored at the start and would miss hashes
        // behind an indent. "## Intro" gives "Intro", while a line of hashes alone becomes empty
        // and the search moves on.
        const QString candidate = line.trimmed().toString().remove(leadingHashes);
        if (!candidate.isEmpty()) {
            return shortenedTitle(candidate);
        }
    }
    return std::nullopt;
}

std::optional<QString> firstNonBlankLine(const QString& text)
{
    for (const QStringView line : QStringTokenizer(text, u'\n')) {
        if (!line.trimmed().isEmpty()) {
            return line.trimmed().toString();
        }
    }
    return std::nullopt;
}

std::optional<QString> nonEmpty(const QString& text)
{
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

// Walks the lines once, collecting each into the section that is current, or into the unassigned
// lines before any section is.
class SectionCollector {
public:
    void read(const QString& line)
    {
        // Only the end is stripped from what is stored, so the indentation of script lines
        // survives; the fully trimmed copy serves for recognition. Blank lines are stored too,
        // which keeps the paragraph breaks.
        const QString kept = withoutTrailingSpace(line);
        const QString bare = kept.trimmed();
        // Both readers change the state when they succeed, so the second must run only if the
        // first declined the line.
        if (readHeading(bare) || readLabelLine(bare)) {
            recognised_ = true;
        } else if (current_) {
            append(*current_, kept);
        } else {
            unassigned_ << kept;
        }
    }

    bool recognised() const { return recognised_; }

    // The section's lines joined and trimmed; none when it is empty or never started.
    std::optional<QString> joined(Section section) const
    {
        const std::optional<QStringList>& lines = sections_[index(section)];
        if (!lines) {
            return std::nullopt;
        }
        const bool singleLine = section == Section::title || section == Section::subtitle ||
                                section == Section::coverTitle || section == Section::coverSubtitle;
        // Single-line fields join with a space, so a title given as the lines "A" and "B" becomes
        // "A B".
        return nonEmpty(lines->join(singleLine ? u' ' : u'\n').trimmed());
    }

    QString joinedUnassigned() const { return unassigned_.join(u'\n').trimmed(); }

private:
    static std::size_t index(Section section) { return static_cast<std::size_t>(section); }

    void append(Section section, const QString& line)
    {
        // The list is created with the first line, not when the section is opened. readHeading
        // depends on this to tell whether a title already has content.
        std::optional<QStringList>& lines = sections_[index(section)];
        if (!lines) {
            lines.emplace();
        }
        *lines << line;
    }

    bool readHeading(const QString& bare)
    {
        // White space after the hashes is required, so a line such as "#AI" is not a heading and
        // stays text.
        static const QRegularExpression heading = unicodePattern(uR"(^#{1,6}\s+(.+?)\s*$)");
        const QRegularExpressionMatch match = heading.match(bare);
        if (!match.hasMatch()) {
            return false;
        }
        const QString text = match.captured(1);
        if (const std::optional<Section> section = sectionForLabel(text)) {
            current_ = section;
            return true;
        }
        // A first heading that names no field is the manuscript's title; later ones are text.
        if (sections_[index(Section::title)]) {
            // Declining lets read() store the line, hashes included, as ordinary text of the
            // current section.
            return false;
        }
        append(Section::title, text);
        // The lines under the title heading belong to no section, so they are collected as
        // unassigned and later reach the script.
        current_.reset();
        return true;
    }

    bool readLabelLine(const QString& bare)
    {
        // The label ends at the first colon, ASCII or full-width, so "title: A: B" gives the label
        // "title" and the value "A: B".
        static const QRegularExpression labelLine = unicodePattern(uR"(^([^：:]{1,20})[：:]\s*(.*)$)");
        const QRegularExpressionMatch match = labelLine.match(bare);
        if (!match.hasMatch()) {
            return false;
        }
        const std::optional<Section> section = sectionForLabel(match.captured(1));
        // Ordinary sentences with a colon near the start also match the pattern; only a known
        // label makes the line a field, and the others remain text.
        if (!section) {
            return false;
        }
        // The section stays open for the following lines, so a label with nothing after it can
        // introduce a block of text. A known label in the middle of a script ends the script there
        // in the same way.
        current_ = section;
        if (const QString value = match.captured(2); !value.isEmpty()) {
            append(*section, value);
        }
        return true;
    }

    std::array<std::optional<QStringList>, sectionCount> sections_;
    QStringList unassigned_;
    std::optional<Section> current_;
    bool recognised_ = false;
};

QStringList topicsOf(const std::optional<QString>& joined)
{
    return joined ? content_draft_normalization::topicsFromText(*joined) : QStringList();
}

// The fields the collected sections give, with the fallbacks that keep every line of the text and
// make sure there is a title.
struct ParsedFields {
    std::optional<QString> title;
    std::optional<QString> script;
    QStringList hints;

    ParsedFields(const SectionCollector& sections, const QString& text)
        : title(sections.joined(Section::title)), script(sections.joined(Section::script))
    {
        if (!sections.recognised()) {
            // Only the first non-blank line is tried here. For "##" followed by "Hello" it yields
            // nothing, and the title fallback below then finds "Hello" in the script and adds its
            // own hint.
            const std::optional<QString> firstLine = firstNonBlankLine(text);
            title = firstLine ? candidateTitle(*firstLine) : std::nullopt;
            script = nonEmpty(text.trimmed());
            hints << noStructureHint;
        } else if (const QString unassigned = sections.joinedUnassigned(); !unassigned.isEmpty()) {
            // Unassigned text goes after the script even when it stood before it: "A" above a
            // script section holding "B" gives "B", a blank line, then "A".
            script = script ? *script + QStringLiteral("\n\n") + unassigned : unassigned;
            hints << unassignedHint;
        }
        if (!title || title->trimmed().isEmpty()) {
            // Must follow the script fallbacks, because it searches the script they produced and
            // turns to the whole text only when there is none. A text consisting of "summary: X"
            // therefore gets that whole line as its title. Blank text still leaves the title none,
            // and parse() then writes an empty one.
            title = candidateTitle(script.value_or(text));
            hints << noTitleHint;
        }
    }
};

} // namespace

ContentImportParseResult ContentImportParser::parse(const QString& text) const
{
    // Works on a copy because the origin must keep the text with its own line ends.
    QString normalized = text;
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');

    SectionCollector sections;
    for (const QString& line : normalized.split(u'\n')) {
        sections.read(line);
    }
    const ParsedFields fields(sections, normalized);

    // Read once, so the creation time and the request id built from it describe the same instant.
    // Pasting the same text later gives another id, and with it another fingerprint.
    const Instant now = clock_.now();
    // The content type and initial stage are not set here and take the defaults of ContentDraft.
    // The single platform given below is enough for the draft to pass the target platform check.
    ContentDraft draft{
        .title = fields.title.value_or(QString()),
        .subtitle = sections.joined(Section::subtitle),
        .summary = sections.joined(Section::summary),
        .hook = sections.joined(Section::hook),
        .script = fields.script,
        .visualPlan = sections.joined(Section::visualPlan),
        .coverTitle = sections.joined(Section::coverTitle),
        .coverSubtitle = sections.joined(Section::coverSubtitle),
        .topics = topicsOf(sections.joined(Section::topics)),
        .targetPlatforms = {ContentPlatform::douyin},
        .projectId = std::nullopt,
        .plannedRecordDate = std::nullopt,
        .notes = sections.joined(Section::notes),
        .origin =
            ContentDraftOrigin{
                .sourceType = ContentSourceType::paste,
                .sourceName = QStringLiteral("粘贴导入"),
                .sourceAgent = std::nullopt,
                .originalUrl = std::nullopt,
                .rawSourceText = text,
                .sourceRequestId = QStringLiteral("paste-") + QString::number(instant::toMicroseconds(now)),
                .createdAt = now,
            },
    };
    return ContentImportParseResult{.draft = std::move(draft), .issues = fields.hints};
}
